#pragma once

#include <QString>

// The settings of the dynamic range compressor/expander (CDynamicsProcessor).
struct CXDynamicsParams {
    // Seconds in which the measured level follows a rise, and a fall.
    double attack = 0.3;
    double decay = 0.8;
    // The rest is in dB: the width over which compression goes over into expansion, the output level of a full-scale
    // input, and the level that is assumed when the processor is switched on.
    double knee = 0.01;
    double gain = -10.0;
    double initialLevel = -20.0;

    void SetDefaults() { *this = {}; }
    bool Equals(const CXDynamicsParams& other) const { return *this == other; }
    bool operator==(const CXDynamicsParams&) const = default;

    // Up to five blank-separated numbers replace the settings in order. Returns how many were read.
    int FromString(const QString& text);
    QString ToString() const;
};
