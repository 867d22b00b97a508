// The .mo reader and the plural rule's evaluator. The file's layout is GNU gettext's: a header of
// 32-bit words in the writer's byte order, then tables of (length, offset) pairs for the messages
// and their translations; a message with plural forms holds its singular and plural apart by NUL,
// and so does its translation its forms. The catalogue's own header is the translation of "".
#include "language/catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// The value Word() yields when it assembles the bytes in its initial little-endian order; a
// big-endian writer's file yields the swapped value instead.
constexpr std::uint32_t Magic = 0x950412de;
constexpr std::uint32_t SwappedMagic = 0xde120495;

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // Must succeed before any other read, because it settles the byte order that Word() follows
    // from then on. The first word is itself read with swapped_ still false.
    bool Start() {
        const std::optional<std::uint32_t> magic = Word(0);
        if (!magic || (*magic != Magic && *magic != SwappedMagic)) {
            return false;
        }
        swapped_ = *magic == SwappedMagic;
        return true;
    }

    // Builds the word from its most significant byte down, so it walks backwards through a
    // little-endian file and forwards through a swapped one: the hex bytes 12 00 00 00 are 0x12 in
    // the first and 0x12000000 in the second. A word that would run past the end gives nothing.
    std::optional<std::uint32_t> Word(std::size_t at) const {
        if (at + 4 > bytes_.size()) {
            return std::nullopt;
        }
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[at + (swapped_ ? i : 3 - i)]);
            word = (word << 8) | byte;
        }
        return word;
    }

    // The `index`th string of the table at `table`, without its closing NUL.
    std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const {
        // Widened before the arithmetic, so that with a 64-bit size_t no 32-bit values from the
        // file can wrap past the bounds checks. An entry takes 8 bytes: index 2 of a table at 28
        // has its length at 44 and its offset at 48.
        const std::size_t entry = std::size_t(table) + std::size_t(index) * 8;
        const std::optional<std::uint32_t> length = Word(entry);
        const std::optional<std::uint32_t> offset = Word(entry + 4);
        if (!length || !offset || std::size_t(*offset) + *length > bytes_.size()) {
            return std::nullopt;
        }
        return bytes_.substr(*offset, *length);
    }

private:
    std::string_view bytes_;
    bool swapped_ = false;
};

// The value of the header line "<field>: value", or empty.
std::string_view HeaderField(std::string_view header, std::string_view field) {
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) {
            end = header.size();
        }
        const std::string_view line = header.substr(at, end - at);
        // The colon must follow the name directly, so a longer field name that merely begins with
        // `field` does not match. The first matching line wins.
        if (line.size() > field.size() && line.substr(0, field.size()) == field &&
            line[field.size()] == ':') {
            std::string_view value = line.substr(field.size() + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            return value;
        }
        at = end + 1;
    }
    return {};
}

// The parts are copies and outlive `text`. There is always at least one, which Find() relies on
// when it takes the front: "" gives one empty part, and "a", NUL, "b" gives two.
std::vector<std::string> SplitAtNul(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find('\0', at);
        parts.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) {
            return parts;
        }
        at = end + 1;
    }
}

} // namespace

// An operator with up to three operands, a number, or n itself.
struct PluralRule::Node {
    std::string op; // "n", "#" for a number, else the operator ("?" for ?:)
    unsigned long value = 0;
    // "!" uses a alone; "?" takes a as its condition and b and c as the two results; the other
    // operators use a and b. Make() refuses a node that lacks an operand, so Evaluate() follows
    // these unchecked.
    std::shared_ptr<const Node> a, b, c;
    // The longest way down to a leaf, this node counted: what evaluating and destroying the tree
    // take of the stack.
    int depth = 1;

    unsigned long Evaluate(unsigned long n) const {
        if (op == "n") {
            return n;
        }
        if (op == "#") {
            return value;
        }
        if (op == "!") {
            return a->Evaluate(n) == 0 ? 1 : 0;
        }
        if (op == "?") {
            return a->Evaluate(n) != 0 ? b->Evaluate(n) : c->Evaluate(n);
        }
        if (op == "||") {
            return (a->Evaluate(n) != 0 || b->Evaluate(n) != 0) ? 1 : 0;
        }
        if (op == "&&") {
            return (a->Evaluate(n) != 0 && b->Evaluate(n) != 0) ? 1 : 0;
        }
        // The operators above return early because they may leave an operand unevaluated, as in C;
        // from here on both sides are needed.
        const unsigned long x = a->Evaluate(n);
        const unsigned long y = b->Evaluate(n);
        if (op == "==")
            return x == y;
        if (op == "!=")
            return x != y;
        if (op == "<")
            return x < y;
        if (op == ">")
            return x > y;
        if (op == "<=")
            return x <= y;
        if (op == ">=")
            return x >= y;
        if (op == "+")
            return x + y;
        // Unsigned arithmetic wraps: for n = 0, "n-1" is the largest unsigned long and not -1. As
        // a rule's final result, FormFor() turns that into form 0.
        if (op == "-")
            return x - y;
        if (op == "*")
            return x * y;
        // The divisor comes from the file and may be 0, which would be undefined behaviour in C++;
        // the result is then 0, here and for the remainder below.
        if (op == "/")
            return y == 0 ? 0 : x / y;
        return y == 0 ? 0 : x % y; // "%"
    }
};

namespace {

using NodePointer = std::shared_ptr<const PluralRule::Node>;

// The catalogue is a file from outside, and its rule is evaluated and freed by recursion, so both
// the parser's nesting and the depth of the tree it builds are bounded; the rules of real
// languages stay far below either. A chain such as "n+n+...+n" nests nothing but builds a deep
// tree.
constexpr int MaxNesting = 100;
constexpr int MaxTreeDepth = 100;

// Recursive descent over C's precedence levels; any fault leaves `failed` set.
class ExpressionParser {
public:
    explicit ExpressionParser(std::string_view text) : text_(text) {}

    // Succeeds only when the text is used up: "n 1" stops at the 1 and gives null. Trailing white
    // space is skipped first so that it does not count as a remainder.
    NodePointer ParseWhole() {
        NodePointer node = Ternary();
        Skip();
        return failed_ || at_ != text_.size() ? nullptr : node;
    }

private:
    void Skip() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    // A mismatch consumes white space at most, so the caller can try another token at the same
    // place.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(at_, token.size()) != token) {
            return false;
        }
        // "<" is not "<=", "!" not "!=".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "=")) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    // A missing operand gives null without setting failed_, since whatever produced that null has
    // already set it.
    NodePointer Make(std::string op, NodePointer a, NodePointer b = nullptr,
                     NodePointer c = nullptr) {
        if (!a || (op != "!" && !b) || (op == "?" && !c)) {
            return nullptr;
        }
        int depth = 0;
        for (const NodePointer& operand : {a, b, c}) {
            if (operand) {
                depth = std::max(depth, operand->depth);
            }
        }
        // In a chain each operator puts one more level on top of its left operand: "n+n+...+n"
        // with 100 operands has depth 100 and passes, while one more operand fails here.
        if (depth >= MaxTreeDepth) {
            failed_ = true;
            return nullptr;
        }
        auto node = std::make_shared<PluralRule::Node>();
        node->depth = depth + 1;
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        node->c = std::move(c);
        return node;
    }

    // Counts one level of the parser's recursion for as long as it lives.
    class Nested {
    public:
        // The constructor cannot stop its caller, so whoever declares a Nested must test failed_
        // right after it. A pair of parentheses costs two levels, one in Ternary() and one in
        // Unary(): 49 pairs around n reach 2 + 2 * 49 = 100 and pass, 50 do not.
        explicit Nested(ExpressionParser& parser) : parser_(parser) {
            if (++parser_.nesting_ > MaxNesting) {
                parser_.failed_ = true;
            }
        }
        ~Nested() { --parser_.nesting_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        ExpressionParser& parser_;
    };

    // Every cycle of the recursion passes through Ternary() or Unary(), so counting these two
    // bounds it: Binary() recurses over its fixed levels only.
    NodePointer Ternary() {
        const Nested nested(*this);
        if (failed_) {
            return nullptr;
        }
        NodePointer condition = Binary(0);
        if (!Take("?")) {
            return condition;
        }
        NodePointer then = Ternary();
        if (!Take(":")) {
            failed_ = true;
            return nullptr;
        }
        // The last operand is a whole ternary again, so ?: groups to the right as in C: "n==1 ? 0
        // : n==2 ? 1 : 2" gives 0, 1 and 2 for n = 1, 2 and 5.
        return Make("?", condition, then, Ternary());
    }

    // Level 0 binds loosest.
    NodePointer Binary(std::size_t level) {
        static const std::vector<std::vector<std::string_view>> levels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == levels.size()) {
            return Unary();
        }
        NodePointer left = Binary(level + 1);
        for (;;) {
            bool found = false;
            for (std::string_view op : levels[level]) {
                if (Take(op)) {
                    // The right operand comes from the next tighter level and the loop collects
                    // further operators of this one, which groups them to the left: "7-3-2" is
                    // (7-3)-2 = 2. Recursing at the same level would give 7-(3-2) = 6.
                    left = Make(std::string(op), left, Binary(level + 1));
                    found = true;
                    break;
                }
            }
            if (!found || !left) {
                return left;
            }
        }
    }

    NodePointer Unary() {
        const Nested nested(*this);
        if (failed_) {
            return nullptr;
        }
        if (Take("!")) {
            // Takes a unary operand, not a whole expression, so "!" binds tighter than the binary
            // operators: "!n==0" is (!n)==0, which is 1 for n = 5.
            return Make("!", Unary());
        }
        return Primary();
    }

    // Anything but a parenthesis, n or a number is a fault, and so is the end of the text; an
    // empty expression is therefore refused here.
    NodePointer Primary() {
        Skip();
        if (Take("(")) {
            NodePointer inner = Ternary();
            if (!Take(")")) {
                failed_ = true;
                return nullptr;
            }
            return inner;
        }
        auto node = std::make_shared<PluralRule::Node>();
        if (Take("n")) {
            node->op = "n";
            return node;
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            node->op = "#";
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                node->value = node->value * 10 + static_cast<unsigned long>(text_[at_] - '0');
                ++at_;
            }
            return node;
        }
        failed_ = true;
        return nullptr;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int nesting_ = 0;
    bool failed_ = false;
};

} // namespace

// Parse() is the one caller and passes a count of at least 1 and a tree that is not null;
// FormFor() relies on both.
PluralRule::PluralRule(int count, std::shared_ptr<const Node> expression)
    : count_(count), expression_(std::move(expression)) {}

std::optional<PluralRule> PluralRule::Parse(std::string_view header) {
    const std::size_t counted = header.find("nplurals=");
    // The search starts behind the 9 characters of "nplurals=", so the rule has to follow the
    // count.
    const std::size_t ruled =
        header.find("plural=", counted == std::string_view::npos ? 0 : counted + 9);
    if (counted == std::string_view::npos || ruled == std::string_view::npos) {
        return std::nullopt;
    }
    int count = 0;
    for (std::size_t at = counted + 9;
         at < header.size() && std::isdigit(static_cast<unsigned char>(header[at])); ++at) {
        count = count * 10 + (header[at] - '0');
        // Tested after each digit, so count never exceeds 100 * 10 + 9 and cannot overflow,
        // however long the number. Without a digit it stays 0 and is refused below.
        if (count > 100) {
            return std::nullopt;
        }
    }
    std::string_view expression = header.substr(ruled + 7);
    expression = expression.substr(0, expression.find(';'));
    NodePointer node = ExpressionParser(expression).ParseWhole();
    if (count < 1 || !node) {
        return std::nullopt;
    }
    return PluralRule(count, std::move(node));
}

PluralRule PluralRule::Germanic() {
    // The constant text parses, so the result can be dereferenced unchecked. "n != 1" is 0 for 1
    // and 1 for any other number, 0 included.
    return *Parse("nplurals=2; plural=(n != 1);");
}

int PluralRule::FormFor(unsigned long n) const {
    const unsigned long form = expression_->Evaluate(n);
    // Compared as unsigned long before the cast, so that a huge value cannot turn into a negative
    // index. With two forms, a result of 5 becomes form 0.
    return form < static_cast<unsigned long>(count_) ? static_cast<int>(form) : 0;
}

Catalogue::Catalogue() = default;

std::optional<Catalogue> Catalogue::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // The temporary string lives until Parse() returns, and the catalogue keeps only copies of its
    // bytes. An empty file fails in Start().
    return Parse(bytes.str());
}

std::optional<Catalogue> Catalogue::Parse(std::string_view bytes) {
    Reader reader(bytes);
    if (!reader.Start()) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> count = reader.Word(8);
    const std::optional<std::uint32_t> originals = reader.Word(12);
    const std::optional<std::uint32_t> translated = reader.Word(16);
    if (!count || !originals || !translated) {
        return std::nullopt;
    }
    Catalogue catalogue;
    std::string_view header;
    // One entry out of bounds refuses the whole catalogue, which also ends the loop early when the
    // count is larger than the tables can be.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> original = reader.String(*originals, i);
        const std::optional<std::string_view> translation = reader.String(*translated, i);
        if (!original || !translation) {
            return std::nullopt;
        }
        // Only the singular is the key, so FindPlural() is asked with the singular alone.
        const std::string_view german = original->substr(0, original->find('\0'));
        if (german.empty()) {
            header = *translation;
            continue;
        }
        // Should a message occur twice, emplace() keeps the first translation.
        catalogue.translations_.emplace(std::string(german), SplitAtNul(*translation));
    }
    const std::string_view type = HeaderField(header, "Content-Type");
    // A catalogue without a header entry has an empty type and is refused here as well.
    if (type.find("charset=UTF-8") == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<PluralRule> rule = PluralRule::Parse(HeaderField(header, "Plural-Forms"));
    // A missing or faulty rule does not refuse the catalogue. Each success sets plural_, which
    // FindPlural() dereferences unchecked.
    catalogue.plural_ = std::make_shared<const PluralRule>(rule ? *rule : PluralRule::Germanic());
    return catalogue;
}

// The pointer stays valid only as long as the catalogue's own strings. `german` must not be null,
// since the lookup makes a std::string of it.
const char* Catalogue::Find(const char* german) const {
    const auto found = translations_.find(german);
    return found == translations_.end() ? nullptr : found->second.front().c_str();
}

const char* Catalogue::FindPlural(const char* german, unsigned long n) const {
    const auto found = translations_.find(german);
    if (found == translations_.end()) {
        return nullptr;
    }
    const std::vector<std::string>& forms = found->second;
    const auto form = static_cast<std::size_t>(plural_->FormFor(n));
    // A translation may hold fewer forms than the rule counts: form 2 of a message with two forms
    // falls back to the first.
    return forms[form < forms.size() ? form : 0].c_str();
}
