#pragma once

#include "graphics/compositor/command/CmdMessage.h"
#include "platform/system/Geometry.h"

#include <QByteArrayView>
#include <functional>
#include <optional>

class CGRFXLayerList;
class CXmlNode;

// What the server does for the two forms of a request.

// A position query leaves its answer in `reply`.
CmdChannelResult ExecuteTree(CGRFXLayerList& layers, QByteArrayView request, float& reply);
// The result is that of the last known command. Queries write into `reply`.
CmdChannelResult ExecuteXml(CGRFXLayerList& layers, const QString& request, CXmlNode& reply,
                            const std::function<void()>& requestClose);

// Both forms share the rest.

constexpr double kNoSuchLayerPosition = -2;

CRect MakeWindowRect(double x, double y, double width, double height);
double QueryObjectPosition(const CGRFXLayerList& layers, const QString& layer, uint64_t objectId);
