#include "media/source/AudioSelection.h"

#include <QStringList>
#include <algorithm>

namespace {

QStringList LanguagesOf(const QString& list) {
    return list.toLower().remove(' ').split(',', Qt::SkipEmptyParts);
}

// The usable streams: promoted languages first, demoted ones last, otherwise in the file's order.
std::vector<int> OrderByLanguage(std::span<const ClipAudioInfo> streams, const SourceOpenOptions& options) {
    const QStringList promoted = LanguagesOf(options.promotedLanguages);
    const QStringList demoted = LanguagesOf(options.demotedLanguages);
    std::vector<int> order;
    for (int i = 0; i < std::ssize(streams); ++i) {
        if (streams[i].channels > 0)
            order.push_back(i);
    }
    std::ranges::stable_sort(order, {}, [&](int stream) {
        const QString language = streams[stream].language.toLower();
        return promoted.contains(language) ? promoted.indexOf(language) - promoted.size()
                                           : demoted.indexOf(language) + 1;
    });
    return order;
}

std::vector<int> Choose(std::span<const ClipAudioInfo> streams, const SourceOpenOptions& options) {
    std::vector<int> order = OrderByLanguage(streams, options);
    if (options.audioStream > 0 && std::ranges::count(order, options.audioStream - 1) > 0)
        return {options.audioStream - 1};
    if (options.audioStream == kAllAudioStreams || order.size() < 2)
        return order;
    // Broadcast files keep left and right as two mono tracks.
    const bool isSplitStereo = streams[order[0]].channels == 1 && streams[order[0]] == streams[order[1]];
    order.resize(isSplitStereo ? 2 : 1);
    return order;
}

} // namespace

std::vector<AudioRoute> SelectAudioStreams(std::span<const ClipAudioInfo> streams, const SourceOpenOptions& options) {
    const std::vector<int> chosen = Choose(streams, options);
    std::vector<AudioRoute> routes;
    int next = 0;
    for (const int stream : chosen) {
        const int own = streams[stream].channels;
        const bool toStereo = own == 1 ? chosen.size() == 1 : options.downmix;
        const int channels = std::min(toStereo ? 2 : own, kAudioChannels - next);
        if (channels > 0)
            routes.push_back({stream, next, channels, toStereo});
        next += channels;
    }
    return routes;
}
