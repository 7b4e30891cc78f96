#pragma once
// Owning handles of libcrypto and libssl objects: std::unique_ptr with the library's own free function,
// one alias per type, named P and the library's type. A handle frees its object on every way out of its
// scope; release() hands the object over to code that frees it otherwise (a library call that takes it,
// a context that owns it).
//
// For the sources of this library and for the tests, which link OpenSSL themselves: no public header of
// the library includes this one, so that its users do not depend on OpenSSL's headers.

#include "plateforme/Possession.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

// Free functions that the library declares as macros.
namespace LiberationOpenSsl {
inline void Memoire(void* ABloc) { OPENSSL_free(ABloc); }
// A stack that owns its certificates: they are freed with it.
inline void PileX509(STACK_OF(X509) * APile) { sk_X509_pop_free(APile, X509_free); }
// A stack that borrows its certificates: only the stack is freed.
inline void PileX509Empruntes(STACK_OF(X509) * APile) { sk_X509_free(APile); }
}  // namespace LiberationOpenSsl

using PBIO = std::unique_ptr<BIO, TLiberePar<BIO_free>>;
using PEVP_CIPHER = std::unique_ptr<EVP_CIPHER, TLiberePar<EVP_CIPHER_free>>;
using PEVP_CIPHER_CTX = std::unique_ptr<EVP_CIPHER_CTX, TLiberePar<EVP_CIPHER_CTX_free>>;
using PEVP_MD_CTX = std::unique_ptr<EVP_MD_CTX, TLiberePar<EVP_MD_CTX_free>>;
using PEVP_PKEY = std::unique_ptr<EVP_PKEY, TLiberePar<EVP_PKEY_free>>;
using PEVP_PKEY_CTX = std::unique_ptr<EVP_PKEY_CTX, TLiberePar<EVP_PKEY_CTX_free>>;
using POSSL_LIB_CTX = std::unique_ptr<OSSL_LIB_CTX, TLiberePar<OSSL_LIB_CTX_free>>;
using PPKCS7 = std::unique_ptr<PKCS7, TLiberePar<PKCS7_free>>;
using PPKCS12 = std::unique_ptr<PKCS12, TLiberePar<PKCS12_free>>;
using PSSL = std::unique_ptr<SSL, TLiberePar<SSL_free>>;
using PSSL_CTX = std::unique_ptr<SSL_CTX, TLiberePar<SSL_CTX_free>>;
using PX509 = std::unique_ptr<X509, TLiberePar<X509_free>>;
using PX509_NAME = std::unique_ptr<X509_NAME, TLiberePar<X509_NAME_free>>;
using PX509_STORE = std::unique_ptr<X509_STORE, TLiberePar<X509_STORE_free>>;
using PX509_STORE_CTX = std::unique_ptr<X509_STORE_CTX, TLiberePar<X509_STORE_CTX_free>>;
// Decoded certificate extensions.
using PASN1_BIT_STRING = std::unique_ptr<ASN1_BIT_STRING, TLiberePar<ASN1_BIT_STRING_free>>;
using PAUTHORITY_INFO_ACCESS = std::unique_ptr<AUTHORITY_INFO_ACCESS, TLiberePar<AUTHORITY_INFO_ACCESS_free>>;
using PEXTENDED_KEY_USAGE = std::unique_ptr<EXTENDED_KEY_USAGE, TLiberePar<EXTENDED_KEY_USAGE_free>>;
using PGENERAL_NAMES = std::unique_ptr<GENERAL_NAMES, TLiberePar<GENERAL_NAMES_free>>;
// Bytes or text that the library allocated for the caller (i2d_*, ASN1_STRING_to_UTF8).
using POctetsOpenSsl = std::unique_ptr<unsigned char, TLiberePar<LiberationOpenSsl::Memoire>>;
using PPileX509 = std::unique_ptr<STACK_OF(X509), TLiberePar<LiberationOpenSsl::PileX509>>;
using PPileX509Empruntes = std::unique_ptr<STACK_OF(X509), TLiberePar<LiberationOpenSsl::PileX509Empruntes>>;
