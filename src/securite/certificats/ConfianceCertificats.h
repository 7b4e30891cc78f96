#pragma once
// The roots a TLS client and the server-certificate check trust: the system's (OpenSSL's default paths, whose
// file is parsed again only when it changes) and the certificates of the "ROOT" stores of the machine and of
// the current user, read for each store. Nothing is ever added to a store here: a missing root is the
// administrator's to install.

struct x509_store_st;

// A new store that the caller owns (X509_STORE_free, or handed to an SSL_CTX); a failure raises
// "Erreur interne (...)" naming the failed call.
x509_store_st* CreerMagasinConfiance();
