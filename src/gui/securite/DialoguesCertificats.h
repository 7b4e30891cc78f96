#pragma once
// The certificate dialogs over the project's stores: the import of a PEM, DER or PKCS#12 file into the store
// given (and only into it), the read-only view of a certificate's fields, and the choice of a certificate of
// a store. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "securite/certificats/MagasinCertificats.h"

#include <memory>

class TZvButton;
class TZvEdit;
class TZvEditPassword;
class TZvSkinListe;
class TListeTextes;

inline constexpr TChaineRessource DialoguesCertificats_RS_Fichier{u"Fichier à importer :",
                                                                  u"DialoguesCertificats_RS_Fichier"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Parcourir{u"Parcourir...",
                                                                    u"DialoguesCertificats_RS_Parcourir"};
inline constexpr TChaineRessource DialoguesCertificats_RS_MotDePasse{
    u"Mot de passe (fichier PKCS#12 ou clé privée chiffrée) :", u"DialoguesCertificats_RS_MotDePasse"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Destination{u"Magasin de destination : %s",
                                                                      u"DialoguesCertificats_RS_Destination"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Importer{u"&Importer", u"DialoguesCertificats_RS_Importer"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Filtre{
    u"Certificats (*.pem;*.crt;*.cer;*.der;*.p12;*.pfx)|*.pem;*.crt;*.cer;*.der;*.p12;*.pfx|Tous les fichiers "
    u"(*.*)|*.*",
    u"DialoguesCertificats_RS_Filtre"};
inline constexpr TChaineRessource DialoguesCertificats_RS_TitreCertificat{u"Certificat",
                                                                          u"DialoguesCertificats_RS_TitreCertificat"};
inline constexpr TChaineRessource DialoguesCertificats_RS_TitreChoix{u"Choix d'un certificat",
                                                                     u"DialoguesCertificats_RS_TitreChoix"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Afficher{u"&Afficher le certificat",
                                                                   u"DialoguesCertificats_RS_Afficher"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Champ{u"Champ", u"DialoguesCertificats_RS_Champ"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Valeur{u"Valeur", u"DialoguesCertificats_RS_Valeur"};
inline constexpr TChaineRessource DialoguesCertificats_RS_DelivreA{u"Délivré à", u"DialoguesCertificats_RS_DelivreA"};
inline constexpr TChaineRessource DialoguesCertificats_RS_DelivrePar{u"Délivré par",
                                                                     u"DialoguesCertificats_RS_DelivrePar"};
inline constexpr TChaineRessource DialoguesCertificats_RS_ValideDu{u"Valide du", u"DialoguesCertificats_RS_ValideDu"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Expiration{u"Date d'expiration",
                                                                     u"DialoguesCertificats_RS_Expiration"};
inline constexpr TChaineRessource DialoguesCertificats_RS_Roles{u"Rôles prévus", u"DialoguesCertificats_RS_Roles"};
inline constexpr TChaineRessource DialoguesCertificats_RS_TousRoles{u"<Tous>", u"DialoguesCertificats_RS_TousRoles"};
inline constexpr TChaineRessource DialoguesCertificats_RS_AuthentificationClient{
    u"Authentification du client", u"DialoguesCertificats_RS_AuthentificationClient"};
inline constexpr TChaineRessource DialoguesCertificats_RS_AuthentificationServeur{
    u"Authentification du serveur", u"DialoguesCertificats_RS_AuthentificationServeur"};
inline constexpr TChaineRessource DialoguesCertificats_RS_CarteAPuce{u"Ouverture de session par carte à puce",
                                                                     u"DialoguesCertificats_RS_CarteAPuce"};
inline constexpr TChaineRessource DialoguesCertificats_RS_NomConvivial{u"Nom convivial",
                                                                       u"DialoguesCertificats_RS_NomConvivial"};
inline constexpr TChaineRessource DialoguesCertificats_RS_NomsDns{u"Noms DNS", u"DialoguesCertificats_RS_NomsDns"};
inline constexpr TChaineRessource DialoguesCertificats_RS_ClePrivee{u"Clé privée",
                                                                    u"DialoguesCertificats_RS_ClePrivee"};
inline constexpr TChaineRessource DialoguesCertificats_RS_AvecClePrivee{
    u"Vous avez une clé privée qui correspond à ce certificat.", u"DialoguesCertificats_RS_AvecClePrivee"};
inline constexpr TChaineRessource DialoguesCertificats_RS_SansClePrivee{u"Aucune",
                                                                        u"DialoguesCertificats_RS_SansClePrivee"};
inline constexpr TChaineRessource DialoguesCertificats_RS_EmpreinteSha1{u"Empreinte SHA-1",
                                                                        u"DialoguesCertificats_RS_EmpreinteSha1"};
inline constexpr TChaineRessource DialoguesCertificats_RS_EmpreinteSha256{u"Empreinte SHA-256",
                                                                          u"DialoguesCertificats_RS_EmpreinteSha256"};

// Reads the chosen file into the store on "Importer"; a failure is shown and the dialog stays open.
class TFicheImportCertificats : public TZvSkinForm {
  NORVIK_CLASSE(TFicheImportCertificats, TZvSkinForm);

  TFicheImportCertificats(TComponent* AOwner, const String& ATitre, IMagasinCertificats& AMagasin);

  // True, the dialog closing, when the file went into the store.
  bool Importer();
  void Parcourir();
  // The certificates stored by the last import.
  Integer GetNombreImportes() const { return FNombreImportes; }

  TZvEdit* GetEditFichier() const { return FEditFichier; }
  TZvEditPassword* GetEditMotDePasse() const { return FEditMotDePasse; }
  TZvButton* GetBoutonImporter() const { return FBoutonImporter; }
  TZvButton* GetBoutonAnnuler() const { return FBoutonAnnuler; }

protected:
  ~TFicheImportCertificats() override = default;

private:
  String FTitre;
  IMagasinCertificats& FMagasin;
  TZvEdit* FEditFichier = nullptr;
  TZvEditPassword* FEditMotDePasse = nullptr;
  TZvButton* FBoutonImporter = nullptr;
  TZvButton* FBoutonAnnuler = nullptr;
  Integer FNombreImportes = 0;
};

// A list of certificates or of one certificate's fields, with its buttons under it.
class TFicheListeCertificats : public TZvSkinForm {
  NORVIK_CLASSE(TFicheListeCertificats, TZvSkinForm);

  // AChoix: the certificates of the store, to choose one; otherwise the fields of the one given.
  TFicheListeCertificats(TComponent* AOwner, const QList<IRef<ICertificat>>& ACertificats, bool AChoix);

  TZvSkinListe* GetListe() const { return FListe; }
  TListeTextes& GetLignes() const { return *FLignes; }
  // Nil when none is selected.
  IRef<ICertificat> GetCertificatChoisi() const;
  void AfficherChoisi();

  TZvButton* GetBoutonAfficher() const { return FBoutonAfficher; }
  TZvButton* GetBoutonValider() const { return FBoutonValider; }
  TZvButton* GetBoutonFermer() const { return FBoutonFermer; }

protected:
  ~TFicheListeCertificats() override;

private:
  QList<IRef<ICertificat>> FCertificats;
  TZvSkinListe* FListe = nullptr;
  std::unique_ptr<TListeTextes> FLignes;
  TZvButton* FBoutonAfficher = nullptr;
  TZvButton* FBoutonValider = nullptr;
  TZvButton* FBoutonFermer = nullptr;
};

// The rows of the view: field name and value.
QList<QStringList> ChampsCertificat(ICertificat& ACertificat);
// The chooser's columns: subject, issuer, expiry, purposes, friendly name.
QStringList ResumeCertificat(ICertificat& ACertificat);

// True when the file went into AMagasin.
bool AssistantImportCertificats(const String& ATitre, IMagasinCertificats& AMagasin);
void AfficherCertificat(ICertificat& ACertificat);
// Nil when the user cancels or chooses nothing.
IRef<ICertificat> ChoisirCertificatDansMagasin(IMagasinCertificats& AMagasin);
