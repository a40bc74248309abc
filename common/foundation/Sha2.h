#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

struct evp_md_ctx_st;

// A SHA-2 hash in progress.
struct Sha2Context {
    struct Deleter {
        void operator()(evp_md_ctx_st* state) const;
    };
    std::unique_ptr<evp_md_ctx_st, Deleter> state;
};

// The digest size is given in bits (256, 384, 512) or bytes (32, 48, 64); false for any other.
bool Sha2Init(Sha2Context& context, int size);
void Sha2Update(Sha2Context& context, QByteArrayView bytes);
// The digest; empty when the context was not started. It must be started again before further use.
QByteArray Sha2Final(Sha2Context& context);

QByteArray Sha256(QByteArrayView bytes);
