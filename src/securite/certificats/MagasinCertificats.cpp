/*
 * Keeps a certificate store as a folder with one certificate per file. Nothing is cached:
 * GetCertificats reads the folder again at each call, and the searches run over its result through
 * Premier, so changes made by another object or process are seen. Ajouter writes a PKCS#12 file
 * named by the SHA-1 thumbprint and returns the certificate read back from it. LireFichier records
 * the path in the context, and Supprimer relies on that path to find the file to remove.
 */
#include "securite/certificats/MagasinCertificats.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Registre.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

// Ajouter picks the mode by whether the context has a private key: owner only with one, readable
// by everyone without.
constexpr mode_t ModeCleProprietaire = 0600;
constexpr mode_t ModeCertificatPublic = 0644;

// ACode is an errno value, put in the message as a number and as the system's text.
[[noreturn]] void LeverErreur(const TChaineRessource& AModele, int ACode) {
  throw Exception(AModele.Chaine(), {ACode, SysErrorMessage(ACode)});
}

// The certificate of a PKCS#12 file without password, with its key and friendly name.
PContexteCertificat LireP12(const TBytes& AOctets) {
  const auto* Lecture = reinterpret_cast<const unsigned char*>(AOctets.constData());
  const PPKCS12 P12(d2i_PKCS12(nullptr, &Lecture, AOctets.size()));
  EVP_PKEY* ClePrivee = nullptr;
  X509* Principal = nullptr;
  STACK_OF(X509)* Pile = nullptr;
  // A null password matches what EcrireP12 writes. The three results are wrapped just below,
  // before any return, so each path frees what is not kept.
  bool Lu = P12 != nullptr && PKCS12_parse(P12.get(), nullptr, &ClePrivee, &Principal, &Pile) == 1;
  PEVP_PKEY Cle(ClePrivee);
  PX509 Certificat(Principal);
  const PPileX509 Autres(Pile);
  // Without a key, the library hands the certificate over among the others.
  if (Lu && Certificat == nullptr && sk_X509_num(Autres.get()) > 0) Certificat.reset(sk_X509_shift(Autres.get()));
  Lu = Lu && Certificat != nullptr;
  if (!Lu) {
    OublierErreursOpenSsl();
    return nullptr;
  }
  auto Contexte = std::make_shared<TContexteCertificat>();
  Contexte->Certificat = Certificat.release();
  Contexte->ClePrivee = Cle.release();
  int Longueur = 0;
  if (const unsigned char* Nom = X509_alias_get0(Contexte->Certificat, &Longueur))
    Contexte->NomConvivial = QString::fromUtf8(reinterpret_cast<const char*>(Nom), Longueur);
  return Contexte;
}

// Gives null for a file that cannot be opened or parsed, so one stray file does not stop the
// listing of a folder. The suffix test is case-sensitive: a name in ".P12" goes to
// ChargerCertificat.
PContexteCertificat LireFichier(const String& AChemin) {
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::ReadOnly)) return nullptr;
  const TBytes Octets = Fichier.readAll();
  PContexteCertificat Contexte;
  if (AChemin.endsWith(u".p12"_s))
    Contexte = LireP12(Octets);
  else
    try {
      // With true, the temporary certificate object gives up its context, which this function then
      // returns.
      Contexte = ChargerCertificat(Octets)->GetContexte(true);
    } catch (const Exception&) {
      return nullptr;
    }
  if (Contexte) Contexte->Fichier = AChemin;
  return Contexte;
}

TBytes EcrireP12(const TContexteCertificat& AContexte) {
  const QByteArray Nom = AContexte.NomConvivial.toUtf8();
  // No password and no MAC: the file's mode protects the key, as the key container's rights do.
  const PPKCS12 P12(PKCS12_create(nullptr, Nom.isEmpty() ? nullptr : Nom.constData(), AContexte.ClePrivee,
                                  AContexte.Certificat, nullptr, -1, -1, 0, -1, 0));
  if (P12 == nullptr) LeverErreurOpenSsl(MagasinCertificats_RS_AjoutImpossible, "PKCS12_create");
  unsigned char* Octets = nullptr;
  const int Longueur = i2d_PKCS12(P12.get(), &Octets);
  if (Longueur <= 0) LeverErreurOpenSsl(MagasinCertificats_RS_AjoutImpossible, "i2d_PKCS12");
  // The bytes hold the private key: wiped before they are freed.
  const TALaSortie Effacer([&] { OPENSSL_clear_free(Octets, static_cast<std::size_t>(Longueur)); });
  // The returned copy is made before Effacer runs, so the wipe touches the library's buffer and
  // not the result.
  return TBytes(reinterpret_cast<const char*>(Octets), Longueur);
}

class TMagasinCertificats final : public TImplemente<TObjetInterfacable, IMagasinCertificats> {
  NORVIK_CLASSE(TMagasinCertificats, TObjetInterfacable);

  explicit TMagasinCertificats(String ADossier) : TImplemente(true), FDossier(std::move(ADossier)) {}

  String GetHandle() override { return FDossier; }
  QList<IRef<ICertificat>> GetCertificats() override;
  IRef<ICertificat> Ajouter(ICertificat& ACertificat, const String& ASddlClePrivee) override;
  void Supprimer(ICertificat& ACertificat) override;
  IRef<ICertificat> ChercherParEmpreinte(const TBytes& AEmpreinte) override;
  IRef<ICertificat> ChercherParSujet(const String& ATexte) override;
  IRef<ICertificat> ChercherParEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) override;

private:
  // Gives the first match in file name order, or null. Each call reads and parses the whole folder
  // before testing the first certificate.
  template <class F>
  IRef<ICertificat> Premier(F ACondition) {
    for (const IRef<ICertificat>& Certificat : GetCertificats())
      if (ACondition(*Certificat)) return Certificat;
    return nullptr;
  }

  // The folder's path, fixed at construction and also given out as the store's handle.
  String FDossier;
};

QList<IRef<ICertificat>> TMagasinCertificats::GetCertificats() {
  QList<IRef<ICertificat>> Certificats;
  // Sorting by name keeps the order stable, which decides the certificate a search returns when
  // several match.
  const QStringList Fichiers = QDir(FDossier).entryList(QDir::Files, QDir::Name);
  for (const String& Fichier : Fichiers)
    if (PContexteCertificat Contexte = LireFichier(FDossier + u'/' + Fichier))
      Certificats.append(CreerCertificat(Contexte));
  return Certificats;
}

IRef<ICertificat> TMagasinCertificats::Ajouter(ICertificat& ACertificat, const String& ASddlClePrivee) {
  const PContexteCertificat Source = ACertificat.GetContexte(false);
  // The 20-byte thumbprint gives 40 hexadecimal digits before ".p12". Adding the same certificate
  // again therefore replaces its file, and the key and friendly name become those of ACertificat.
  const String Chemin = FDossier + u'/' + QString::fromLatin1(ACertificat.GetEmpreinte(PH_SHA1).toHex()) + u".p12"_s;
  const TBytes Octets = EcrireP12(*Source);
  QSaveFile Fichier(Chemin);
  // The mode is set before the first write, so the key's bytes are never in a file with wider
  // access. QSaveFile works on a temporary file that commit renames, so a failure before that
  // leaves an earlier file as it was.
  const bool Ecrit = Fichier.open(QIODevice::WriteOnly) &&
                     ::fchmod(Fichier.handle(), Source->ClePrivee ? ModeCleProprietaire : ModeCertificatPublic) == 0 &&
                     Fichier.write(Octets) == Octets.size() && Fichier.commit();
  if (!Ecrit) LeverErreur(MagasinCertificats_RS_AjoutImpossible, errno != 0 ? errno : EIO);

  // Reading back yields a separate context that knows its file, which SetDroitsClePrivee needs;
  // the caller's certificate keeps its own.
  const PContexteCertificat Stocke = LireFichier(Chemin);
  if (!Stocke) LeverErreur(MagasinCertificats_RS_AjoutImpossible, EBADMSG);
  const IRef<ICertificat> Resultat = CreerCertificat(Stocke);
  if (!ASddlClePrivee.isEmpty() && Resultat->PossedeClePrivee()) Resultat->SetDroitsClePrivee(ASddlClePrivee);
  return Resultat;
}

void TMagasinCertificats::Supprimer(ICertificat& ACertificat) {
  // Taken first, because ACertificat has no context left after GetContexte(true). That call comes
  // before the checks that raise, so the caller's object is emptied even when the removal fails.
  // The match is by thumbprint, so ACertificat need not come from this store.
  const TBytes Empreinte = ACertificat.GetEmpreinte(PH_SHA1);
  const IRef<ICertificat> Stocke = ChercherParEmpreinte(Empreinte);
  ACertificat.GetContexte(true);
  if (!Stocke) LeverErreur(MagasinCertificats_RS_SuppressionImpossible, ENOENT);
  if (!QFile::remove(Stocke->GetContexte(false)->Fichier))
    LeverErreur(MagasinCertificats_RS_SuppressionImpossible, errno != 0 ? errno : EACCES);
}

IRef<ICertificat> TMagasinCertificats::ChercherParEmpreinte(const TBytes& AEmpreinte) {
  TPseudoHandle Algorithme = 0;
  // The length alone tells the algorithm: 20 bytes are compared with SHA-1 thumbprints, and a
  // length other than 16, 20 or 32, zero included, raises an exception.
  switch (AEmpreinte.size()) {
  case 16: Algorithme = PH_MD5; break;
  case 20: Algorithme = PH_SHA1; break;
  case 32: Algorithme = PH_SHA256; break;
  default: throw Exception(Hachage_RS_TailleInattendue);
  }
  return Premier([&](ICertificat& ACertificat) { return ACertificat.GetEmpreinte(Algorithme) == AEmpreinte; });
}

IRef<ICertificat> TMagasinCertificats::ChercherParSujet(const String& ATexte) {
  return Premier([&](ICertificat& ACertificat) {
    // An empty ATexte is contained in any name, so it gives the store's first certificate.
    return ACertificat.GetNomSujet(TypeChaineNom::X500Name).contains(ATexte, Qt::CaseInsensitive);
  });
}

IRef<ICertificat> TMagasinCertificats::ChercherParEmetteurEtNumeroSerie(const String& AEmetteur,
                                                                        const TBytes& ANumeroSerie) {
  // The text is converted with Inverse false, then true, and the second form is tried only after
  // the whole store fails to match the first. A text that does not convert ends the search with
  // null.
  for (const bool Inverse : {false, true}) {
    const PX509_NAME Nom(TexteVersNom(AEmetteur, Inverse));
    if (!Nom) return nullptr;
    const IRef<ICertificat> Trouve = Premier([&](ICertificat& ACertificat) {
      return CorrespondAEmetteurEtSerie(*ACertificat.GetContexte(false), Nom.get(), ANumeroSerie);
    });
    if (Trouve) return Trouve;
  }
  return nullptr;
}

}  // namespace

// The folder is created when absent, even for a caller that only reads, so a new store opens
// empty. ANom becomes the last folder of the path: "ROOT" gives "/certificats/ROOT" under the
// machine's or the current user's hive folder.
IRef<IMagasinCertificats> OuvrirMagasinSysteme(const String& ANom, bool AMachineLocale) {
  const String Dossier =
      DossierRuche(AMachineLocale ? TypeRucheRegistre::MachineLocale : TypeRucheRegistre::UtilisateurCourant) +
      u"/certificats/"_s + ANom;
  if (!QDir().mkpath(Dossier)) {
    const int Code = errno != 0 ? errno : EACCES;
    throw Exception(MagasinCertificats_RS_OuvertureImpossible.Chaine(), {ANom, Code, SysErrorMessage(Code)});
  }
  return IRef<IMagasinCertificats>(Creer<TMagasinCertificats>(Dossier));
}
