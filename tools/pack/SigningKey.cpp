/*
 * Makes, loads, exports and uses one Ed25519 key through OpenSSL's EVP interface. Both factories
 * hand whatever OpenSSL returns to the private constructor, which is the one place that rejects a
 * null or wrong key. Signing works in place, on a buffer whose last `kSignatureSize` bytes are set
 * aside for the signature.
 */
#include "pack/SigningKey.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "engine/package/Signature.h"

namespace kw {
namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

template <class Write>
std::string WritePem(Write write) {
    const Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || write(bio.get()) != 1) throw std::runtime_error("cannot write the key");
    char* text = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &text);
    // The text belongs to the BIO, so it has to be copied into the string before `bio` is freed on
    // return.
    return {text, static_cast<std::size_t>(size)};
}

}  // namespace

SigningKey::SigningKey(EVP_PKEY* key) : mKey(key, EVP_PKEY_free) {
    // `mKey` already owns the key here, so a key of another type is freed when this throws.
    if (!key || EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) throw std::runtime_error("not an Ed25519 private key");
}

SigningKey SigningKey::Generate() {
    return SigningKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
}

SigningKey SigningKey::FromPem(std::string_view privateKeyPem) {
    const Bio bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())), BIO_free);
    return SigningKey(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

std::string SigningKey::PrivatePem() const {
    return WritePem(
        [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, mKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

std::string SigningKey::PublicPem() const {
    return WritePem([&](BIO* bio) { return PEM_write_bio_PUBKEY(bio, mKey.get()); });
}

void SigningKey::Sign(std::string& file) const {
    if (file.size() < kSignatureSize) throw std::runtime_error("the file has no room for a signature");

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    auto* message = reinterpret_cast<unsigned char*>(file.data());
    const std::size_t messageSize = file.size() - kSignatureSize;
    std::size_t signatureSize = kSignatureSize;
    // Ed25519 does its own hashing: the digest stays null, and the message goes in with a single
    // call instead of in pieces.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, mKey.get()) != 1 ||
        EVP_DigestSign(context.get(), message + messageSize, &signatureSize, message, messageSize) != 1) {
        throw std::runtime_error("cannot sign the file");
    }
}

}  // namespace kw
