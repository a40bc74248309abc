#include "playout/engine/Logos.h"

#include "graphics/compositor/CgLayerNames.h"
#include "platform/system/File.h"
#include "playout/app/MainIni.h"
#include "playout/engine/Engine.h"
#include "playout/model/LogoPresets.h"
#include "playout/model/Programs.h"

namespace {

constexpr char kSection[] = "Logo setup";
constexpr char kIndexKey[] = "Master.Index";
constexpr char kOnKey[] = "Master.On";

std::optional<int> s_shownPlane;
std::function<void()> s_observer;

void SetShownLogo(int preset, std::optional<int> plane) {
    g_ShownLogoPreset = preset;
    s_shownPlane = plane;
    if (s_observer)
        s_observer();
}

bool LoadPlane(int plane, const LayerLoadRequest& request) {
    const LayerPtr layer = g_Compositor ? g_Compositor->FindLayer(GetCgLayerName(plane)) : nullptr;
    if (!layer)
        return false;
    CGRFXEffectList snap;
    snap.Add(GfxTransitionType::Snap);
    const bool loaded = layer->Load(snap, request) == LayerLoadResult::Loaded;
    layer->Play();
    return loaded;
}

void ClearLogoPlane(int plane) {
    LoadPlane(plane, {});
}

void ShowLogoOnPlane(int preset, int plane, const QString& file) {
    if (!FileExists(file))
        return;
    const bool replacesShown = s_shownPlane && GetCgLayerName(*s_shownPlane) == GetCgLayerName(plane);
    if (!LoadPlane(plane, LayerLoadRequest::File(file))) {
        // The layer's old page has left all the same.
        if (replacesShown)
            ForgetShownLogo();
        return;
    }
    if (s_shownPlane && !replacesShown)
        ClearLogoPlane(*s_shownPlane);
    SetShownLogo(preset, plane);
}

// The item's own logo setting, or 0 when that names no preset.
int GetOwnLogo(const CPlayItem* item) {
    const int logo = item ? item->GetLogo() : 0;
    return logo < 0 || g_LogoPresets.IsValidIndex(logo - 1) ? logo : 0;
}

} // namespace

void LoadLogoSettings() {
    g_LogoPresets.RemoveAll();
    g_LogoPresets.Load(kSection, *g_Settings);
    g_LogoMaster = {.index = std::clamp(GetMainIniInt(kSection, kIndexKey, 0), 0, g_LogoPresets.GetCount() - 1),
                    .on = GetMainIniInt(kSection, kOnKey, 0) != 0};
    g_MasterLogoPreset = g_LogoMaster.GetPreset();
    g_ClipLogoPreset = 0;
}

void SaveLogoSettings() {
    g_LogoPresets.Save(kSection, *g_Settings);
    WriteMainIniInt(kSection, kIndexKey, g_LogoMaster.index);
    WriteMainIniInt(kSection, kOnKey, g_LogoMaster.on);
}

void SetShownLogoObserver(std::function<void()> observer) {
    s_observer = std::move(observer);
}

void ApplyLogoPreset(int preset) {
    if (preset == 0 || preset == g_ShownLogoPreset)
        return;
    if (preset < 0) {
        if (s_shownPlane)
            ClearLogoPlane(*s_shownPlane);
        SetShownLogo(preset, {});
    } else if (const LogoPreset* logo = g_LogoPresets.GetAt(preset - 1)) {
        ShowLogoOnPlane(preset, logo->plane, logo->file);
    }
}

void SetMasterLogo(int preset) {
    g_MasterLogoPreset = preset;
    if (g_ClipLogoPreset == 0)
        ApplyLogoPreset(preset);
}

void ApplyClipLogo(ItemId id) {
    const CPlayItem* const item = FindItemInPrograms(id);
    if (!item)
        return;
    g_ClipLogoPreset = GetOwnLogo(item) != 0 ? GetOwnLogo(item) : GetOwnLogo(item->GetParentBlock());
    ApplyLogoPreset(g_ClipLogoPreset != 0 ? g_ClipLogoPreset : g_MasterLogoPreset);
}

void ForgetShownLogo() {
    SetShownLogo(0, {});
}
