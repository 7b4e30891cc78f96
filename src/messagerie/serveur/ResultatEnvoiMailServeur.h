#pragma once
// What the relay server reports of mails: those handed over to it for sending, and each run of its own
// mail journal. Both travel as serialised results (the result part, the two counts, the recipients); the
// journal's runs also come as XML events, whose recipients are written as obfuscated logins.

#include "messagerie/serveur/I_EvenementEnvoiCourrier.h"
#include "messagerie/serveur/I_ResultatEnvoiCourrierServeur.h"
#include "noyau/conteneurs/GenericsEnsemble.h"

inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_AucunEnvoi{u"Aucun e-mail n'a été envoyé",
                                                                         u"ResultatEnvoiMailServeur_RS_AucunEnvoi"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_UnEchecSeul{u"L'e-mail n'a pas pu être envoyé.",
                                                                          u"ResultatEnvoiMailServeur_RS_UnEchecSeul"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_ToutEchec_D{u"Aucun e-mail n'a été envoyé (0/%d).",
                                                                          u"ResultatEnvoiMailServeur_RS_ToutEchec_D"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_UnEchecSur_D{
    u"Un courrier électronique sur %d n'a pas pu être envoyé.", u"ResultatEnvoiMailServeur_RS_UnEchecSur_D"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_UnRemis{
    u"Le courrier électronique a été envoyé au serveur avec succès.", u"ResultatEnvoiMailServeur_RS_UnRemis"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_TousRemis_D{
    u"Les %d courriers électroniques ont été envoyés au serveur avec succès.",
    u"ResultatEnvoiMailServeur_RS_TousRemis_D"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_UnRemisSur_D{
    u"Un courrier électronique sur %d a été envoyé au serveur avec succès.",
    u"ResultatEnvoiMailServeur_RS_UnRemisSur_D"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_RemisSur_DD{
    u"%0:d courriers électroniques sur %1:d ont été envoyés au serveur avec succès.",
    u"ResultatEnvoiMailServeur_RS_RemisSur_DD"};
inline constexpr TChaineRessource ResultatEnvoiMailServeur_RS_EchecsSur_DD{
    u"%0:d courriers électroniques sur %1:d n'ont pas pu être envoyés.", u"ResultatEnvoiMailServeur_RS_EchecsSur_DD"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_UnEnvoye{
    u"Le courrier électronique a été envoyé avec succès.", u"ResultatEnvoiCourrier_RS_UnEnvoye"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_TousEnvoyes_D{
    u"Les %d courriers électroniques ont été envoyés avec succès.", u"ResultatEnvoiCourrier_RS_TousEnvoyes_D"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_UnEnvoyeSur_D{
    u"Un courrier électronique sur %d a été envoyé avec succès.", u"ResultatEnvoiCourrier_RS_UnEnvoyeSur_D"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_EnvoyesSur_DD{
    u"%0:d courriers électroniques sur %1:d ont été envoyés avec succès.", u"ResultatEnvoiCourrier_RS_EnvoyesSur_DD"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_CertainsNonEnvoyes_DD{
    u"Certains e-mails n'ont pas été envoyés : %0:d/%1:d.", u"ResultatEnvoiCourrier_RS_CertainsNonEnvoyes_DD"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_EnvoiTermine{u"L'envoi est terminé",
                                                                        u"ResultatEnvoiCourrier_RS_EnvoiTermine"};
inline constexpr TChaineRessource ResultatEnvoiCourrier_RS_EnvoiEchoue{u"L'envoi a échoué",
                                                                       u"ResultatEnvoiCourrier_RS_EnvoiEchoue"};

// Mails handed over to the server for sending: how many it took, how many it refused and for whom.
class TResultatEnvoiMailServeur final : public TResultat {
  NORVIK_CLASSE_SERIALISABLE(TResultatEnvoiMailServeur, TResultat);

  // A result always frees itself at its last release.
  TResultatEnvoiMailServeur() = default;

  void SetNombres(Integer ANombreSucces, Integer ANombreEchecs);
  void AjouterDestinataire(const String& ADestinataire) { FDestinataires.Inclure(ADestinataire); }

  QString GetMessage() override;
  bool EstErreur() override { return FNombreEchecs != 0; }
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TResultatEnvoiMailServeur() override = default;

private:
  Integer FNombreSucces = 0;
  Integer FNombreEchecs = 0;
  TypeEnsemble<String> FDestinataires;
};

// The result side of a run of the server. Its message differs from the journal text of the same object,
// so each side answers its own GetMessage: the result's here, the journal's below.
class TResultatEnvoiCourrierBase : public TImplemente<TResultat, IResultatEnvoiCourrierServeur> {
  NORVIK_CLASSE(TResultatEnvoiCourrierBase, TResultat);

  TResultatEnvoiCourrierBase() = default;

  QString GetMessage() override { return GetMessageResultat(); }
  bool EstErreur() override { return FNombreEchecs != 0; }
  bool EstAnnulation() override { return TResultat::EstAnnulation(); }
  Integer GetNombreSousResultats() override { return TResultat::GetNombreSousResultats(); }
  TTableauResultats GetSousResultats() override { return TResultat::GetSousResultats(); }
  TTableauResultats GetTousLesResultats() override { return TResultat::GetTousLesResultats(); }
  std::unique_ptr<EResultat> CreerException() override { return TResultat::CreerException(); }
  void Ajouter(const IRef<IResultat>& AResultat) override { TResultat::Ajouter(AResultat); }
  void AjouterA(const IRef<IResultat>& AResultat) override { TResultat::AjouterA(AResultat); }

  // The user kind and identifier do not travel.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TResultatEnvoiCourrierBase() override = default;

  // The text summary, then the failed recipients.
  QString GetMessageResultat();
  // The summary without the recipients.
  String ResumeTexte() const;

  Integer FNombreSucces = 0;
  Integer FNombreEchecs = 0;
  TypeEnsemble<String> FDestinataires;
};

// IEvenementJournal's GetMessage under its own name.
struct IEvenementEnvoiCourrierJournal : IEvenementEnvoiCourrier {
  QString GetMessage() final { return GetMessageJournal(); }
  virtual QString GetMessageJournal() = 0;

protected:
  ~IEvenementEnvoiCourrierJournal() = default;
};

class TResultatEnvoiCourrier final : public TImplemente<TResultatEnvoiCourrierBase, IEvenementEnvoiCourrierJournal> {
  NORVIK_CLASSE_SERIALISABLE(TResultatEnvoiCourrier, TResultatEnvoiCourrierBase);

  TResultatEnvoiCourrier() = default;

  void SetUtilisateur(Byte AGenre, Integer AIdentifiant);
  Byte GetGenreUtilisateur() const { return FGenreUtilisateur; }
  Integer GetIdentUtilisateur() const { return FIdentUtilisateur; }
  void SetNombres(Integer ANombreSucces, Integer ANombreEchecs);
  void AjouterDestinataire(const String& ADestinataire) { FDestinataires.Inclure(ADestinataire); }
  QStringList GetDestinataires() const { return FDestinataires.GetCopieTableau(); }

  String GetResumeHtml() override;
  String GetResumeTexte() override { return ResumeTexte(); }
  // The message, then the error messages below, as the journal shows them.
  QString GetMessageJournal() override;
  void EcrireDansXml(const IDOMElement& ANoeud) override;
  // EConvertError for a missing or non-numeric user or count, the de-obfuscation error for a damaged
  // recipient; an unreadable error message is skipped.
  void LireDepuisXml(const IDOMElement& ANoeud) override;

protected:
  ~TResultatEnvoiCourrier() override = default;
  // Also as IEvenementJournal and IFSSerialisableXml, which the journal window and the XML reader ask for.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  Byte FGenreUtilisateur = 0;
  Integer FIdentUtilisateur = 0;
};

// The result classes, so that a peer's results and journal events are re-created by name.
void DeclarerMetaInfosResultatEnvoiMailServeur();
