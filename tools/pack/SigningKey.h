#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace kw {

// An Ed25519 private key. Failures are thrown as std::runtime_error.
class SigningKey {
public:
    static SigningKey Generate();
    static SigningKey FromPem(std::string_view privateKeyPem);

    std::string PrivatePem() const;
    std::string PublicPem() const;

    // Overwrites the signature at the end of a package or bundle. The same bytes always get the same signature.
    void Sign(std::string& file) const;

private:
    explicit SigningKey(evp_pkey_st* key);

    std::shared_ptr<evp_pkey_st> mKey;
};

}  // namespace kw
