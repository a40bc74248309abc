#pragma once

#include "playout/view/ViewExtension.h"

class CProgramView;

// Turns the clicks on a view's transport buttons into its commands.
class CTransportCommands : public CViewExtension {
public:
    explicit CTransportCommands(CProgramView& view) : m_view(view) {}

    bool OnCommand(int id, int code) override;

private:
    CProgramView& m_view;
};
