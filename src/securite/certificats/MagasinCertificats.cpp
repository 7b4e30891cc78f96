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

constexpr mode_t ModeCleProprietaire = 0600;
constexpr mode_t ModeCertificatPublic = 0644;

[[noreturn]] void LeverErreur(const TChaineRessource& AModele, int ACode) {
  throw Exception(AModele.Chaine(), {ACode, SysErrorMessage(ACode)});
}

// The certificate of a PKCS#12 file without password, with its key and friendly name.
PContexteCertificat LireP12(const TBytes& AOctets) {
  const auto* lecture = reinterpret_cast<const unsigned char*>(AOctets.constData());
  const PPKCS12 p12(d2i_PKCS12(nullptr, &lecture, AOctets.size()));
  EVP_PKEY* clePrivee = nullptr;
  X509* principal = nullptr;
  STACK_OF(X509)* pile = nullptr;
  bool lu = p12 != nullptr && PKCS12_parse(p12.get(), nullptr, &clePrivee, &principal, &pile) == 1;
  PEVP_PKEY cle(clePrivee);
  PX509 certificat(principal);
  const PPileX509 autres(pile);
  // Without a key, the library hands the certificate over among the others.
  if (lu && certificat == nullptr && sk_X509_num(autres.get()) > 0)
    certificat.reset(sk_X509_shift(autres.get()));
  lu = lu && certificat != nullptr;
  if (!lu) {
    OublierErreursOpenSsl();
    return nullptr;
  }
  auto contexte = std::make_shared<TContexteCertificat>();
  contexte->Certificat = certificat.release();
  contexte->ClePrivee = cle.release();
  int longueur = 0;
  if (const unsigned char* nom = X509_alias_get0(contexte->Certificat, &longueur))
    contexte->NomConvivial = QString::fromUtf8(reinterpret_cast<const char*>(nom), longueur);
  return contexte;
}

PContexteCertificat LireFichier(const String& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly))
    return nullptr;
  const TBytes octets = fichier.readAll();
  PContexteCertificat contexte;
  if (AChemin.endsWith(u".p12"_s))
    contexte = LireP12(octets);
  else
    try {
      contexte = ChargerCertificat(octets)->GetContexte(true);
    } catch (const Exception&) {
      return nullptr;
    }
  if (contexte)
    contexte->Fichier = AChemin;
  return contexte;
}

TBytes EcrireP12(const TContexteCertificat& AContexte) {
  const QByteArray nom = AContexte.NomConvivial.toUtf8();
  // No password and no MAC: the file's mode protects the key, as the key container's rights do.
  const PPKCS12 p12(PKCS12_create(nullptr, nom.isEmpty() ? nullptr : nom.constData(), AContexte.ClePrivee,
                                  AContexte.Certificat, nullptr, -1, -1, 0, -1, 0));
  if (p12 == nullptr)
    LeverErreurOpenSsl(MagasinCertificats_RS_AjoutImpossible, "PKCS12_create");
  unsigned char* octets = nullptr;
  const int longueur = i2d_PKCS12(p12.get(), &octets);
  if (longueur <= 0)
    LeverErreurOpenSsl(MagasinCertificats_RS_AjoutImpossible, "i2d_PKCS12");
  // The bytes hold the private key: wiped before they are freed.
  const TALaSortie effacer([&] { OPENSSL_clear_free(octets, static_cast<std::size_t>(longueur)); });
  return TBytes(reinterpret_cast<const char*>(octets), longueur);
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
  template <class F> IRef<ICertificat> Premier(F ACondition) {
    for (const IRef<ICertificat>& certificat : GetCertificats())
      if (ACondition(*certificat))
        return certificat;
    return nullptr;
  }

  String FDossier;
};

QList<IRef<ICertificat>> TMagasinCertificats::GetCertificats() {
  QList<IRef<ICertificat>> certificats;
  const QStringList fichiers = QDir(FDossier).entryList(QDir::Files, QDir::Name);
  for (const String& fichier : fichiers)
    if (PContexteCertificat contexte = LireFichier(FDossier + u'/' + fichier))
      certificats.append(CreerCertificat(contexte));
  return certificats;
}

IRef<ICertificat> TMagasinCertificats::Ajouter(ICertificat& ACertificat, const String& ASddlClePrivee) {
  const PContexteCertificat source = ACertificat.GetContexte(false);
  const String chemin = FDossier + u'/' + QString::fromLatin1(ACertificat.GetEmpreinte(PH_SHA1).toHex()) + u".p12"_s;
  const TBytes octets = EcrireP12(*source);
  QSaveFile fichier(chemin);
  const bool ecrit = fichier.open(QIODevice::WriteOnly) &&
                     ::fchmod(fichier.handle(), source->ClePrivee ? ModeCleProprietaire : ModeCertificatPublic) == 0 &&
                     fichier.write(octets) == octets.size() && fichier.commit();
  if (!ecrit)
    LeverErreur(MagasinCertificats_RS_AjoutImpossible, errno != 0 ? errno : EIO);

  const PContexteCertificat stocke = LireFichier(chemin);
  if (!stocke)
    LeverErreur(MagasinCertificats_RS_AjoutImpossible, EBADMSG);
  const IRef<ICertificat> resultat = CreerCertificat(stocke);
  if (!ASddlClePrivee.isEmpty() && resultat->PossedeClePrivee())
    resultat->SetDroitsClePrivee(ASddlClePrivee);
  return resultat;
}

void TMagasinCertificats::Supprimer(ICertificat& ACertificat) {
  const TBytes empreinte = ACertificat.GetEmpreinte(PH_SHA1);
  const IRef<ICertificat> stocke = ChercherParEmpreinte(empreinte);
  ACertificat.GetContexte(true);
  if (!stocke)
    LeverErreur(MagasinCertificats_RS_SuppressionImpossible, ENOENT);
  if (!QFile::remove(stocke->GetContexte(false)->Fichier))
    LeverErreur(MagasinCertificats_RS_SuppressionImpossible, errno != 0 ? errno : EACCES);
}

IRef<ICertificat> TMagasinCertificats::ChercherParEmpreinte(const TBytes& AEmpreinte) {
  TPseudoHandle algorithme = 0;
  switch (AEmpreinte.size()) {
  case 16:
    algorithme = PH_MD5;
    break;
  case 20:
    algorithme = PH_SHA1;
    break;
  case 32:
    algorithme = PH_SHA256;
    break;
  default:
    throw Exception(Hachage_RS_TailleInattendue);
  }
  return Premier([&](ICertificat& ACertificat) { return ACertificat.GetEmpreinte(algorithme) == AEmpreinte; });
}

IRef<ICertificat> TMagasinCertificats::ChercherParSujet(const String& ATexte) {
  return Premier([&](ICertificat& ACertificat) {
    return ACertificat.GetNomSujet(TypeChaineNom::X500Name).contains(ATexte, Qt::CaseInsensitive);
  });
}

IRef<ICertificat> TMagasinCertificats::ChercherParEmetteurEtNumeroSerie(const String& AEmetteur,
                                                                        const TBytes& ANumeroSerie) {
  for (const bool inverse : {false, true}) {
    const PX509_NAME nom(TexteVersNom(AEmetteur, inverse));
    if (!nom)
      return nullptr;
    const IRef<ICertificat> trouve = Premier([&](ICertificat& ACertificat) {
      return CorrespondAEmetteurEtSerie(*ACertificat.GetContexte(false), nom.get(), ANumeroSerie);
    });
    if (trouve)
      return trouve;
  }
  return nullptr;
}

} // namespace

IRef<IMagasinCertificats> OuvrirMagasinSysteme(const String& ANom, bool AMachineLocale) {
  const String dossier = DossierRuche(AMachineLocale ? TypeRucheRegistre::MachineLocale : TypeRucheRegistre::UtilisateurCourant) +
                        u"/certificats/"_s + ANom;
  if (!QDir().mkpath(dossier)) {
    const int code = errno != 0 ? errno : EACCES;
    throw Exception(MagasinCertificats_RS_OuvertureImpossible.Chaine(), {ANom, code, SysErrorMessage(code)});
  }
  return IRef<IMagasinCertificats>(Creer<TMagasinCertificats>(dossier));
}
