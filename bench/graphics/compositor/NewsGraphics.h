#pragma once

#include "common/foundation/XmlNode.h"
#include "graphics/compositor/GRFXEngine.h"

// What a news channel has on air, for a picture of 1920 x 1080.

inline constexpr char kLowerThird[] = R"(<Layout>
<Obj_Rect X="160" Y="800" W="1200" H="140"><Line Width="0" /><Face ClrType="Gradient" ColorA="E0102060" ColorB="A04080C0" /></Obj_Rect>
<Obj_Text X="190" Y="820" FSize="72">The evening news<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text></Layout>)";
inline constexpr char kLogo[] = R"(<Layout>
<Obj_Circle X="1660" Y="60" W="180" H="180"><Line Color="FFFFFFFF" Width="6" /><Face Color="C0FF4000" /></Obj_Circle></Layout>)";
inline constexpr char kCrawl[] = R"(<Layout>
<Obj_Rect X="0" Y="980" W="1920" H="64"><Line Width="0" /><Face Color="C0000000" /></Obj_Rect>
<Obj_Crawl X="0" Y="984" W="1920" H="56" FSize="44" CrRoSpeed="9" CrRoLoop="1" CrRoOff="0">Markets close higher as the weather
turns mild across the country + <Line Width="0" /><Face Color="FFFFFF00" /></Obj_Crawl></Layout>)";

inline void Show(CGRFXEngine& engine, const char* layerName, const char* page, const CGRFXEffectList& effects = {}) {
    CXmlNode document;
    document.Parse(page);
    const LayerPtr layer = engine.FindLayer(layerName);
    layer->Load(effects, LayerLoadRequest::Inline(*document.GetChild(0)));
    layer->Play();
}

inline void ShowNewsGraphics(CGRFXEngine& engine) {
    Show(engine, "#Layer_001", kLowerThird);
    Show(engine, "#Layer_002", kCrawl);
    Show(engine, "#Logo_0", kLogo);
}
