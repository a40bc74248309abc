#pragma once

#include "designer/base/FPWindow.h"
#include "designer/tools/ToolTable.h"

// The tool palette. A click sends the parent a notification whose code is the ToolIndex.
class CToolPanel : public CFPWindow {
public:
    void SetCurrentTool(ToolIndex tool);
    void RecalcLayout() override;

protected:
    bool OnCreate() override;
    void OnEnable(bool enabled) override;
};
