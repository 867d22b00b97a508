// The message filter for Qt Multimedia. Most of the audio back end's warnings carry no logging
// category of their own, so they are recognised by the words they begin with.
#include "platform/sound/quiet_multimedia.h"

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdio>

namespace {

std::atomic<QtMessageHandler> forwardTo{nullptr};

// The openings of the warnings the audio back end, the sound effect and its sample cache print
// without a category when no device or server is there.
constexpr std::array<QLatin1StringView, 8> kNoisePrefixes{
    QLatin1StringView("PulseAudioService:"), QLatin1StringView("No audio device detected"),
    QLatin1StringView("QAudioSink:"),        QLatin1StringView("QAudioSource:"),
    QLatin1StringView("pa_stream"),          QLatin1StringView("QSoundEffect"),
    QLatin1StringView("SoundEffect:"),       QLatin1StringView("QSample"),
};

bool IsMultimediaWarning(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return false; // only shown when someone switched them on on purpose
    }
    if (context.category != nullptr &&
        QLatin1StringView(context.category).startsWith(QLatin1StringView("qt.multimedia"))) {
        return true;
    }
    for (const QLatin1StringView prefix : kNoisePrefixes) {
        if (message.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsMultimediaWarning(type, context, message)) {
        return;
    }
    if (const QtMessageHandler next = forwardTo.load()) {
        next(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

void QuietMultimediaWarnings() {
    static const bool installed = [] {
        forwardTo.store(qInstallMessageHandler(&FilterMessage));
        return true;
    }();
    (void)installed;
}
