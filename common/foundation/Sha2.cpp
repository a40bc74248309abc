#include "common/foundation/Sha2.h"

#include <openssl/evp.h>

void Sha2Context::Deleter::operator()(evp_md_ctx_st* state) const {
    EVP_MD_CTX_free(state);
}

bool Sha2Init(Sha2Context& context, int size) {
    for (const EVP_MD* algorithm : {EVP_sha256(), EVP_sha384(), EVP_sha512()}) {
        const int digestBytes = EVP_MD_get_size(algorithm);
        if (size != digestBytes && size != digestBytes * 8)
            continue;
        context.state.reset(EVP_MD_CTX_new());
        if (context.state && EVP_DigestInit_ex(context.state.get(), algorithm, nullptr))
            return true;
    }
    context.state.reset();
    return false;
}

void Sha2Update(Sha2Context& context, QByteArrayView bytes) {
    if (context.state && !EVP_DigestUpdate(context.state.get(), bytes.data(), static_cast<size_t>(bytes.size())))
        context.state.reset();
}

QByteArray Sha2Final(Sha2Context& context) {
    const auto state = std::move(context.state);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!state || !EVP_DigestFinal_ex(state.get(), digest, &size))
        return {};
    return QByteArrayView(digest, size).toByteArray();
}

QByteArray Sha256(QByteArrayView bytes) {
    Sha2Context context;
    Sha2Init(context, 256);
    Sha2Update(context, bytes);
    return Sha2Final(context);
}
