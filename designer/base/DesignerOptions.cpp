#include "designer/base/DesignerOptions.h"

#include "common/foundation/SettingsStore.h"

WorldSettings g_World;
bool g_ShowTags = true;

namespace {

constexpr char kOptions[] = "Options";
constexpr char kTextSection[] = "Text.Edit";
constexpr char kRightToLeftKey[] = "RL order";

} // namespace

int GetOptionInt(const QString& key, int fallback) {
    return g_Settings ? g_Settings->GetInt(kOptions, key, fallback) : fallback;
}

QString GetOptionText(const QString& key) {
    return g_Settings ? g_Settings->GetStringOr(kOptions, key) : QString();
}

void WriteOption(const QString& key, int value) {
    WriteOption(key, QString::number(value));
}

void WriteOption(const QString& key, const QString& text) {
    if (g_Settings)
        g_Settings->WriteString(kOptions, key, text);
}

bool GetRightToLeftOption() {
    return g_Settings && g_Settings->GetInt(kTextSection, kRightToLeftKey, 0) != 0;
}

void WriteRightToLeftOption(bool rightToLeft) {
    if (g_Settings)
        g_Settings->WriteInt(kTextSection, kRightToLeftKey, rightToLeft);
}

WorldSettings WorldSettings::Load() {
    WorldSettings world;
    world.width = std::clamp(GetOptionInt("World_nCX", world.width), kMinSide, kMaxWidth);
    world.height = std::clamp(GetOptionInt("World_nCY", world.height), kMinSide, kMaxHeight);
    world.aspectX = GetOptionInt("World_nAX", world.aspectX);
    world.aspectY = GetOptionInt("World_nAY", world.aspectY);
    return world;
}

void WorldSettings::Save() const {
    WriteOption("World_nCX", width);
    WriteOption("World_nCY", height);
    WriteOption("World_nAX", aspectX);
    WriteOption("World_nAY", aspectY);
}

double WorldSettings::GetPixelAspect() const {
    constexpr double kPalAspect = 0.9375;
    return HasAspect() ? double(aspectY) * width / (double(aspectX) * height) : kPalAspect;
}

GuideSettings GuideSettings::Load() {
    const auto nearEdge = [](const char* key, int edge) {
        return std::clamp(GetOptionInt(key, edge), 0, kWhole / 2 - 1);
    };
    const auto farEdge = [](const char* key, int edge) {
        return std::clamp(GetOptionInt(key, edge), kWhole / 2 + 1, kWhole);
    };
    GuideSettings guides;
    guides.safeArea = GetOptionInt("VSArea", guides.safeArea) != 0;
    guides.horizontalCenter = GetOptionInt("VSCenterH", guides.horizontalCenter) != 0;
    guides.verticalCenter = GetOptionInt("VSCenterV", guides.verticalCenter) != 0;
    CRect& edges = guides.safeEdges;
    edges = {nearEdge("VSAreaLeft", edges.left), nearEdge("VSAreaTop", edges.top), farEdge("VSAreaRight", edges.right),
             farEdge("VSAreaBottom", edges.bottom)};
    return guides;
}

void GuideSettings::Save() const {
    WriteOption("VSArea", safeArea);
    WriteOption("VSCenterH", horizontalCenter);
    WriteOption("VSCenterV", verticalCenter);
    WriteOption("VSAreaLeft", safeEdges.left);
    WriteOption("VSAreaTop", safeEdges.top);
    WriteOption("VSAreaRight", safeEdges.right);
    WriteOption("VSAreaBottom", safeEdges.bottom);
}
