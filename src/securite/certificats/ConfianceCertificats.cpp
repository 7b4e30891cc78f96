#include "securite/certificats/ConfianceCertificats.h"

#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/certificats/MagasinCertificats.h"

#include <openssl/x509_vfy.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include <sys/stat.h>

namespace {

// The file of roots that OpenSSL's default paths name, as it stands on disk.
struct TIdentiteFaisceauRacines {
  std::string Chemin;
  bool Existe = false;
  struct stat Etat {};

  static TIdentiteFaisceauRacines Actuelle() {
    TIdentiteFaisceauRacines Resultat;
    // The variable that X509_STORE_set_default_paths reads, ignored as it ignores it in a privileged program.
    const char* Variable = secure_getenv(X509_get_default_cert_file_env());
    Resultat.Chemin = Variable != nullptr ? Variable : X509_get_default_cert_file();
    Resultat.Existe = stat(Resultat.Chemin.c_str(), &Resultat.Etat) == 0;
    return Resultat;
  }

  bool operator==(const TIdentiteFaisceauRacines& AAutre) const {
    const auto Memes = [](const timespec& A, const timespec& B) {
      return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
    };
    const struct stat& EtatAutre = AAutre.Etat;
    return Chemin == AAutre.Chemin && Existe == AAutre.Existe &&
           (!Existe ||
            (Etat.st_dev == EtatAutre.st_dev && Etat.st_ino == EtatAutre.st_ino && Etat.st_size == EtatAutre.st_size &&
             Memes(Etat.st_mtim, EtatAutre.st_mtim) && Memes(Etat.st_ctim, EtatAutre.st_ctim)));
  }
};

// The certificates and revocation lists of that file, read again only when it changes: parsing its hundred and
// more roots took most of the setup of each TLS connection (tens of milliseconds), copying them about one.
class TFaisceauRacinesSysteme final {
public:
  void AjouterA(X509_STORE* AMagasin) {
    const std::lock_guard Verrou(FVerrou);
    TIdentiteFaisceauRacines Identite = TIdentiteFaisceauRacines::Actuelle();
    if (!FObjets || !(Identite == FIdentite)) {
      PX509_STORE Lus(X509_STORE_new());
      VerifierAppel(Lus != nullptr, "X509_STORE_new");
      X509_LOOKUP* Fichier = X509_STORE_add_lookup(Lus.get(), X509_LOOKUP_file());
      VerifierAppel(Fichier != nullptr, "X509_STORE_add_lookup");
      // A missing or unreadable file adds nothing, as with X509_STORE_set_default_paths.
      if (Identite.Existe) X509_LOOKUP_load_file(Fichier, Identite.Chemin.c_str(), X509_FILETYPE_PEM);
      FObjets = std::move(Lus);
      FIdentite = std::move(Identite);
    }
    STACK_OF(X509_OBJECT)* Objets = X509_STORE_get0_objects(FObjets.get());
    for (int I = 0; I < sk_X509_OBJECT_num(Objets); ++I) {
      X509_OBJECT* Objet = sk_X509_OBJECT_value(Objets, I);
      if (X509* Certificat = X509_OBJECT_get0_X509(Objet))
        X509_STORE_add_cert(AMagasin, Certificat);
      else if (X509_CRL* Revocations = X509_OBJECT_get0_X509_CRL(Objet))
        X509_STORE_add_crl(AMagasin, Revocations);
    }
  }

private:
  std::mutex FVerrou;
  TIdentiteFaisceauRacines FIdentite;
  PX509_STORE FObjets;
};

TFaisceauRacinesSysteme& FaisceauRacinesSysteme() {
  static TFaisceauRacinesSysteme Faisceau;
  return Faisceau;
}

}  // namespace

x509_store_st* CreerMagasinConfiance() {
  PX509_STORE Magasin(X509_STORE_new());
  VerifierAppel(Magasin != nullptr, "X509_STORE_new");
  // What X509_STORE_set_default_paths adds: the file's roots, then the folder and the store that are looked in
  // when a chain is built.
  FaisceauRacinesSysteme().AjouterA(Magasin.get());
  X509_LOOKUP* Dossier = X509_STORE_add_lookup(Magasin.get(), X509_LOOKUP_hash_dir());
  X509_LOOKUP* MagasinOpenSsl = X509_STORE_add_lookup(Magasin.get(), X509_LOOKUP_store());
  if (Dossier == nullptr || MagasinOpenSsl == nullptr)
    LeverErreurOpenSsl(RS_ErreurInterne_DSS, "X509_STORE_add_lookup");
  X509_LOOKUP_add_dir(Dossier, nullptr, X509_FILETYPE_DEFAULT);
  X509_LOOKUP_add_store(MagasinOpenSsl, nullptr);
  for (const bool Machine : {true, false})
    for (const IRef<ICertificat>& Racine : OuvrirMagasinSysteme(u"ROOT"_s, Machine)->GetCertificats())
      // A root present twice is refused as a duplicate, which changes nothing.
      X509_STORE_add_cert(Magasin.get(), Racine->GetContexte(false)->Certificat);
  OublierErreursOpenSsl();
  return Magasin.release();
}
