#pragma once

#include "common/tree/NameValueList.h"
#include "playout/model/ClipMedia.h"
#include "playout/model/InsideEvent.h"
#include "playout/model/PlayItem.h"

// A media file in a playlist. Its plain setters do not notify; its properties are "File", "Subtitles", "CCaptions",
// "TrimIn", "TrimOut", "TrimGroup" and "TrimPart".
class CClipItem final : public CPlayItem {
public:
    static constexpr ItemKind kKind = ItemKind::Clip;

    CClipItem() : CPlayItem(kKind) {}

    // The copy belongs to no trim group and has no CG title.
    void CopyFrom(const CTreeNode& other) override;
    bool IsValid() const override { return m_media.validity == ClipMedia::kPlayable; }
    QString GetFileName() const override { return m_file; }
    // Trimmed; 0 for a clip that cannot be played.
    int64_t GetDuration() const override;
    bool ReadXml(const CXmlNode& element, ItemXml form = ItemXml::Plain) override;
    void WriteXml(CXmlNode& element, ItemXml form = ItemXml::Plain) const override;
    void ApplyFileNameParser(const CFileNameParser* parser) override;

    // Takes the path, names the clip after it and parses the name.
    void SetFile(const QString& path);
    // The name, marked when the clip cannot be played.
    QString FormatDisplayName() const;

    const ClipMedia& GetMedia() const { return m_media; }
    int64_t GetMediaDuration() const { return m_media.duration; }
    // For what playing the clip has shown; these two do not notify.
    void SetValidity(uint32_t validity) {
        if (std::exchange(m_media.validity, validity) != validity)
            CountQuietChange();
    }
    void SetMediaDuration(int64_t duration) {
        if (std::exchange(m_media.duration, duration) != duration)
            CountQuietChange();
    }
    // These two notify and give true when the value differs.
    bool SetMedia(ClipMedia media);
    bool SetAudioStreams(std::vector<ClipAudioInfo> streams);

    // A trim out of 0 is the end of the file.
    int64_t GetTrimIn() const { return m_trimIn; }
    int64_t GetTrimOut() const { return m_trimOut; }
    // Clips cut from one file share a group above 0; its last part has a negative number.
    int32_t GetTrimGroup() const { return m_trimGroup; }
    int32_t GetTrimPart() const { return m_trimPart; }

    const QString& GetSubtitles() const { return m_subtitles; }
    const QString& GetCaptions() const { return m_captions; }
    // -1 all streams, 0 automatic, n the n-th.
    int32_t GetAudioStream() const { return m_audioStream; }
    void SetAudioStream(int32_t choice) { m_audioStream = choice; }

    // The tags that the file-name parser found.
    const CNameValueList& GetParameters() const { return m_parameters; }
    CgTitle& GetCgTitle() { return m_cgTitle; }
    const CgTitle& GetCgTitle() const { return m_cgTitle; }

    // Null when there are none.
    CInsideEventList* GetInsideEvents() const { return m_insideEvents.get(); }
    void SetInsideEvents(std::unique_ptr<CInsideEventList> events) { m_insideEvents = std::move(events); }
    // From and into an "InE" element; reading null removes them.
    void ReadInsideEvents(const CXmlNode* element);
    void WriteInsideEvents(CXmlNode& element) const;

private:
    std::span<const Property> GetPropertyTable() const override;

    QString m_file;
    QString m_subtitles;
    QString m_captions;
    ClipMedia m_media;
    int64_t m_trimIn = 0;
    int64_t m_trimOut = 0;
    int32_t m_trimGroup = 0;
    int32_t m_trimPart = 0;
    int32_t m_audioStream = 0;
    CNameValueList m_parameters;
    std::unique_ptr<CInsideEventList> m_insideEvents;
    CgTitle m_cgTitle;
};

// Fills the clip from a media file. True when the file opened and has a stream; the clip's validity says the rest.
// Reads the disk, so prefer to call it before the clip enters a program.
bool ProbeFile(CClipItem& clip, const QString& path);
