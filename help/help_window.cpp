// The help window, built on QTextBrowser, which follows links within the page and between pages
// and keeps the history behind the "Zurück" button.
#include "help/help_window.h"

#include <QByteArray>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

#include "language/qt_language.h"

namespace {

// QTextBrowser loses an empty named anchor that stands between two blocks, such as
// `<hr><a name="sr"></a><h1>`, although it is the usual way to mark a topic. Each such anchor is
// moved to the start of the block that follows it, where it marks that block's first line.
QString AnchorsIntoBlocks(const QString& html) {
    static const QRegularExpression emptyAnchorBeforeBlock(
        QStringLiteral(R"re((<a\s+name\s*=\s*["'][^"']*["']\s*>\s*</a>)\s*)re"
                       R"re((<(?:h[1-6]|p|div|li|dl|dt|dd|ul|ol|table|pre|blockquote)\b[^>]*>))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = html;
    return result.replace(emptyAnchorBeforeBlock, QStringLiteral("\\2\\1"));
}

// Hands every page to the document with its topic anchors where QTextBrowser keeps them.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource) {
            return resource;
        }
        if (resource.userType() == QMetaType::QString) {
            return AnchorsIntoBlocks(resource.toString());
        }
        const QByteArray data = resource.toByteArray();
        QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
        if (!decoder.isValid()) {
            decoder = QStringDecoder(QStringDecoder::Utf8);
        }
        return AnchorsIntoBlocks(decoder.decode(data));
    }
};

const QString kContentsTopic = QStringLiteral("contents");

// The anchor's name as the page spells it, for an anchor named `topic` in any case.
std::optional<QString> FindAnchor(const QTextDocument& document, const QString& topic) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            for (const QString& name : fragment.fragment().charFormat().anchorNames()) {
                if (name.compare(topic, Qt::CaseInsensitive) == 0) {
                    return name;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new HelpBrowser(this)) {
    resize(520, 560);

    auto* contents = new QPushButton(QTr("&Inhalt"), this);
    auto* back = new QPushButton(QTr("&Zurück"), this);
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

void HelpWindow::ShowFile(const QString& path, const QString& title) {
    setWindowTitle(title);
    // Shown before the page is set, so that the page is laid out at the window's width and a
    // jump can scroll at once.
    show();
    raise();
    activateWindow();
    path_ = path;
    LoadPage();
}

void HelpWindow::ShowContents() {
    if (!ShowTopic(kContentsTopic)) {
        Go(QString());
        browser_->verticalScrollBar()->setValue(0);
    }
}

bool HelpWindow::ShowTopic(const QString& topic) {
    LoadPage(); // the reader may have followed a link to another page
    const std::optional<QString> anchor = FindAnchor(*browser_->document(), topic);
    if (!anchor) {
        return false;
    }
    Go(*anchor);
    return true;
}

void HelpWindow::LoadPage() {
    const QUrl page = QUrl::fromLocalFile(path_);
    if (browser_->source().adjusted(QUrl::RemoveFragment) != page) {
        browser_->setSource(page, QTextDocument::HtmlResource);
        newPage_ = true;
    }
}

void HelpWindow::Go(const QString& anchor) {
    // Through the source rather than a plain scroll, so that "Zurück" leads back from a topic.
    QUrl url = QUrl::fromLocalFile(path_);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    browser_->setSource(url, QTextDocument::HtmlResource);
    // A page just opened starts without a way back.
    if (newPage_) {
        browser_->clearHistory();
        newPage_ = false;
    }
}
