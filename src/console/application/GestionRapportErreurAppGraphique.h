#pragma once
// The error reports of the console: an exception that escapes to the main loop is shown in a box whose
// button "&Envoyer le rapport" sends the report, only after the user's click, to the maker's address or to
// the test host of the developer options (UrlRapportErreur). Main thread only.

#include "http/rapports/GestionRapportErreur.h"

class TZvInformationNCheckBox;

inline constexpr TChaineRessource RapportErreur_RS_Titre{u"Une erreur est survenue", u"RapportErreur_RS_Titre"};
inline constexpr TChaineRessource RapportErreur_RS_Envoyer{u"&Envoyer le rapport", u"RapportErreur_RS_Envoyer"};
inline constexpr TChaineRessource RapportErreur_RS_TitreEnvoi{u"Envoi du rapport d'erreur",
                                                              u"RapportErreur_RS_TitreEnvoi"};
inline constexpr TChaineRessource RapportErreur_RS_Complement{u"Complément d'informations",
                                                              u"RapportErreur_RS_Complement"};
inline constexpr TChaineRessource RapportErreur_RS_Explication{
    u"Merci de saisir ici les circonstances d'utilisation ayant générées l'erreur (fonctionnalité utilisée, "
    u"commande activée ...)",
    u"RapportErreur_RS_Explication"};

inline const String NomBoutonEnvoyerRapport = u"BtnEnvoyerRapport"_s;

class TGestionRapportErreurAppGraphique final : public TGestionRapportErreur {
  NORVIK_CLASSE(TGestionRapportErreurAppGraphique, TGestionRapportErreur);
  using TGestionRapportErreur::TGestionRapportErreur;

  // The box over the main window, modal; called from the handler, so that the raising address is known.
  void TraiterException(TObject* ASender, const Exception& AException) override;

protected:
  ~TGestionRapportErreurAppGraphique() override = default;

private:
  // The comment asked, then the report; every failure swallowed.
  void EnvoyerDepuisBouton(TObject* ABouton);

  String FClasse;
  String FMessage;
  String FAdresse;
  TDateTime FDate;
};
