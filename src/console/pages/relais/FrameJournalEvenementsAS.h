#pragma once
// The page "JOURNALADMIN" of an administered server: its event journal through its remote journal service,
// refreshed with the server's every refresh pass, and the choice of sending the service's error reports
// automatically. Main thread only.

#include "console/affichage/AffichageAS.h"
#include "console/journaux/FrameJournalEvenements.h"

inline constexpr TChaineRessource FrameJournalEvenementsAS_RS_RapportsErreurs{
    u"Envoyer automatiquement les rapports d'erreurs du service à Norvik",
    u"FrameJournalEvenementsAS_RS_RapportsErreurs"};
inline constexpr TChaineRessource FrameJournalEvenementsAS_RS_ConnexionInterrompue{
    u"Connexion interrompue", u"FrameJournalEvenementsAS_RS_ConnexionInterrompue"};

// The page's identifier among a relay's tabs.
inline const String IdentifiantPageJournal = u"JOURNALADMIN"_s;

class TGestionServeurAdministre;
class TZvCheckBox;

class TFrameJournalDesEvenementsAS final : public TFrameJournalDesEvenements {
  NORVIK_CLASSE(TFrameJournalDesEvenementsAS, TFrameJournalDesEvenements);

  // The journal of AServeur through its interlocutor of ARole, for the codes ACategories (none: all).
  TFrameJournalDesEvenementsAS(TComponent* AOwner, TGestionServeurAdministre* AServeur, Cardinal ARole,
                               const QStringList& ACategories);

  void Rafraichir() override;
  // The server's error-report choice, sent at once; a failure shows "Connexion interrompue".
  void ChangerRapportErreur();

  TZvCheckBox& CheckBoxRapportErreur() { return *FCheckBox; }

protected:
  ~TFrameJournalDesEvenementsAS() override;

private:
  // The box takes the server's value, without sending it back.
  void ActualiserCheckBox();

  TZvCheckBox* FCheckBox;
  TGestionServeurAdministre* FServeur;
  Cardinal FRole;
};

class TInstanciateurJournalDesEvenements final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurJournalDesEvenements, TInstanciateurFrameAS);

  TInstanciateurJournalDesEvenements(TEntiteAdministrable* AEntite, Cardinal ARole)
      : TInstanciateurFrameAS(AEntite), FRole(ARole) {}

  // "HIST", or every category when exactly Shift and Ctrl are held down.
  TControl* CreerFrame(TComponent* AOwner) override;
  virtual QStringList GetCategoriesParDefaut() const { return {u"HIST"_s}; }

protected:
  ~TInstanciateurJournalDesEvenements() override = default;

private:
  Cardinal FRole;
};
