// The requests of the help viewer: finding the file, understanding the jump macro, and the
// viewer's own messages when the file or a topic is missing.
#include "help/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>

#include "help/help_window.h"
#include "language/qt_language.h"

namespace {

struct Jump {
    QString file; // empty: the file the request names
    QString topic;
};

// JumpID("file","topic") in any case, with spaces allowed around its parts; nothing else.
std::optional<Jump> ParseJumpId(const QString& macro) {
    static const QRegularExpression pattern(
        QString::fromLatin1(R"re(^\s*JumpID\s*\(\s*"([^"]*)"\s*,\s*"([^"]+)"\s*\)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(macro);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return Jump{match.captured(1), match.captured(2)};
}

// "Rondara.hlp" is captioned "Rondara-Hilfe"; the translated help "Rondara.en.hlp" too is
// captioned by the name before the first full stop.
QString TitleFor(const QString& fileName) {
    // TRANSLATORS: the help window's caption; %1 is the help file's name, "Rondara".
    return QTr(/* xgettext:qt-format */ "%1-Hilfe").arg(QFileInfo(fileName).baseName());
}

bool IsFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

HelpViewer::HelpViewer(QWidget* owner) : QObject(owner), owner_(owner) {}

HelpViewer::~HelpViewer() {
    delete window_.data(); // already gone when the owner went first
}

bool HelpViewer::Request(const QString& fileName, unsigned command, const QString& data) {
    switch (command) {
    case HELP_CONTENTS:
        return Open(fileName, QString());
    case HELP_COMMAND: {
        const std::optional<Jump> jump = ParseJumpId(data);
        if (!jump) {
            return false;
        }
        return Open(jump->file.isEmpty() ? fileName : jump->file, jump->topic);
    }
    case HELP_QUIT:
        if (window_) {
            window_->close();
        }
        return true;
    default:
        return false;
    }
}

QString HelpViewer::Locate(const QString& fileName) {
    if (fileName.isEmpty()) {
        return QString();
    }
    if (fileName != QFileInfo(fileName).fileName()) {
        return IsFile(fileName) ? QFileInfo(fileName).absoluteFilePath() : QString();
    }
    const QString candidates[] = {
        QDir::current().absoluteFilePath(fileName),
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(fileName),
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral(RONDARA_HELP_DATA_SUBDIR "/") + fileName),
        QDir(QStringLiteral(RONDARA_HELP_INSTALL_DIR)).absoluteFilePath(fileName),
    };
    for (const QString& path : candidates) {
        if (IsFile(path)) {
            return path;
        }
    }
    return QString();
}

QWidget* HelpViewer::Window() const {
    return window_.data();
}

bool HelpViewer::Open(const QString& fileName, const QString& topic) {
    const QString path = Locate(fileName);
    if (path.isEmpty()) {
        Tell(fileName, QTr(/* xgettext:qt-format */ "Die Hilfedatei „%1“ wurde nicht gefunden.")
                           .arg(QFileInfo(fileName).fileName()));
        return false;
    }
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        Tell(fileName, QTr(/* xgettext:qt-format */
                           "Die Hilfedatei „%1“ kann nicht geöffnet werden.")
                           .arg(QFileInfo(fileName).fileName()));
        return false;
    }
    if (!window_) {
        window_ = new HelpWindow(owner_);
    }
    window_->ShowFile(path, TitleFor(fileName));
    if (topic.isEmpty()) {
        window_->ShowContents();
        return true;
    }
    if (!window_->ShowTopic(topic)) {
        Tell(fileName, QTr(/* xgettext:qt-format */
                           "Das Thema „%1“ ist in der Hilfedatei „%2“ nicht vorhanden.")
                           .arg(topic, QFileInfo(fileName).fileName()));
        return false;
    }
    return true;
}

void HelpViewer::Tell(const QString& fileName, const QString& text) const {
    QWidget* parent = window_ && window_->isVisible() ? window_.data() : owner_;
    QMessageBox box(QMessageBox::Warning, TitleFor(fileName), text, QMessageBox::Ok, parent);
    box.exec();
}
