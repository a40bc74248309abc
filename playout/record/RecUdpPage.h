#pragma once

#include "playout/record/RecPageBase.h"

// Where a stream is sent.
class CRecUdpPage : public CRecPageBase {
public:
    enum ControlId { kAddress = 310, kPort, kSetup };

    using CRecPageBase::CRecPageBase;

    void ShowProfile() override;

private:
    void EditUdpOptions();

    void CreateControls() override;
};
