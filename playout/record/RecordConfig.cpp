#include "playout/record/RecordConfig.h"

#include "common/foundation/XmlNode.h"
#include "playout/app/MainIni.h"

namespace {

constexpr char kElement[] = "Rec_0";

} // namespace

RecordProfiles LoadRecordProfile() {
    RecordProfiles profile;
    CXmlNode document;
    if (const CXmlNode* element = document.LoadFile(GetRecordConfigPath()) ? document.FindChild(kElement) : nullptr)
        profile.ReadXml(*element);
    return profile;
}

bool SaveRecordProfile(const RecordProfiles& profile) {
    CXmlNode element(kElement);
    profile.WriteXml(element);
    return element.SaveFile(GetRecordConfigPath());
}
