#pragma once

#include "common/kit/PropertyItem.h"

struct AVClass;

// Each appends a row for every FFmpeg option that has one of the AV_OPT_FLAG bits of `mask`, and expands the parent.
// The constants of an option's unit become its flag bits or its choices. What CollectValues gives, av_opt_set takes.

void AddClassOptions(CMPropertyItem& parent, const AVClass* optionClass, int mask);
// What all containers, and all codecs, have in common.
void AddFormatOptions(CMPropertyItem& parent, int mask);
void AddCodecOptions(CMPropertyItem& parent, int mask);
// The options of one muxer ("mov"), or of the encoder for an AVCodecID. False when there is none.
bool AddMuxerOptions(CMPropertyItem& parent, const QString& formatName, int mask);
bool AddEncoderOptions(CMPropertyItem& parent, int codecId, int mask);
