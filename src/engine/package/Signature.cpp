/*
 * Checks the Ed25519 signature at the end of a file through OpenSSL. `IsSignedBy` answers false
 * for a bad key as well as for a bad signature, and `RequireTrustedSignature` turns that answer
 * into an exception, using the key from the mounted app archive.
 */
#include "engine/package/Signature.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "engine/package/AppArchive.h"

namespace kw {

bool IsSignedBy(std::string_view file, std::string_view publicKeyPem) {
    if (file.size() < kSignatureSize) return false;

    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        pem ? PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // A failure to parse the PEM text arrives here as a null key. Keys of other kinds are refused,
    // since the signature's fixed size fits Ed25519.
    if (!key || !context || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return false;

    const auto* message = reinterpret_cast<const unsigned char*>(file.data());
    const std::size_t messageSize = file.size() - kSignatureSize;
    // No digest is named because Ed25519 does its own hashing and takes the message in one piece.
    // In a file of 100 bytes the message is the first 36. Only 1 means success; OpenSSL reports
    // errors with other values.
    return EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), message + messageSize, kSignatureSize, message, messageSize) == 1;
}

void RequireTrustedSignature(std::string_view file) {
    const auto archive = AppArchive::Mounted();
    if (!archive) throw std::runtime_error("there is no app archive to take the public key from");
    if (!IsSignedBy(file, archive->Read(AppArchive::kPublicKeyMember))) {
        throw std::runtime_error("the signature does not verify");
    }
}

}  // namespace kw
