#pragma once
// The console lock's mechanics, shared by any lockable console: the lock button and its delay menu, the
// activity watch whose expiry plans the automatic lock, and the notification of each change. What an entry
// is and which one is active belongs to the descendant. The automatic lock waits, as a deferred treatment,
// until the in-place entry is left, the windows above the main form are closed and no remote call is
// waiting. Main thread only.

#include "gui/authentification/ControleurActiviteUtilisateur.h"
#include "fenetres/fenetres/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "serveurs/entite/I_VerrouillageAdministration.h"

#include "vcl/controles/Controls.h"

#include "plateforme/RefFaible.h"

inline constexpr TChaineRessource VerrouillageAdmin_RS_Deverrouiller{u"Déverrouiller l'accès à l'application.",
                                                                     u"VerrouillageAdmin_RS_Deverrouiller"};
inline constexpr TChaineRessource VerrouillageAdmin_RS_Verrouiller{u"Verrouiller l'accès à l'application.",
                                                                   u"VerrouillageAdmin_RS_Verrouiller"};
inline constexpr TChaineRessource VerrouillageAdmin_RS_ClicDroit{
    u"Clic droit pour paramétrer le délais de verrouillage automatique.", u"VerrouillageAdmin_RS_ClicDroit"};
inline constexpr TChaineRessource VerrouillageAdmin_RS_Minutes_D{u"%d min", u"VerrouillageAdmin_RS_Minutes_D"};

class TZvPopupMenu;

class TCustomVerrouillageAdmin : public TImplemente<TObjetInterfacable, IVerrouillageAdministrationAuthentification> {
  NORVIK_CLASSE(TCustomVerrouillageAdmin, TObjetInterfacable);

  // The glyphs of the button, up (locked) and down (unlocked).
  static constexpr TypeCodeChar GlypheVerrouille = 0xF023;
  static constexpr TypeCodeChar GlypheDeverrouille = 0xF09C;
  // The delays the menu offers, in seconds.
  static constexpr Integer DelaisProposes[] = {180, 300, 600, 1200, 1800, 3600};

  // Without AControleur, the lock makes its own watch, reading its delay from APersistance (3 minutes
  // without one).
  TCustomVerrouillageAdmin(const IRef<IPersistanceParametresApplicatif>& APersistance,
                           const IRef<IControleurActiviteUtilisateur>& AControleur);

  void ChangerVerrouillage(bool AVerrouiller) override;
  void VerrouillerTout() override;
  void AppliquerVerrouillage(bool AVerrouiller) override;
  Integer GetDelai() override { return FControleur->GetDelai(); }
  void SetDelai(Integer ASecondes) override;
  void ActiverSurveillance(bool AActiver) override;
  TDateTime GetHeureVerrouillage() override { return FControleur->GetHeureEcheance(); }
  void InitialiserBouton(TZvFlatBoutonImage* ABouton) override;
  void MettreAJourBouton(TZvFlatBoutonImage* ABouton) override;
  TInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU> GetInvocateurAbonnes() override {
    return FAbonnes;
  }

  // Queues the automatic lock on the deferred-processing service, bound to the main form.
  void PlanifierVerrouillage();
  // The delay menu, made on first use: one item per offered delay, the current one checked.
  TZvPopupMenu& MenuDelais();
  IControleurActiviteUtilisateur& Controleur() { return *FControleur; }

protected:
  ~TCustomVerrouillageAdmin() override;

  // AToutes: every entry, else the active one only.
  virtual void VerrouillerEntites(bool AVerrouiller, bool AToutes) = 0;
  // True when there is no entry at all.
  virtual bool EstToutVerrouille() = 0;
  void Notifier(bool AVerrou);

private:
  void RemplirMenuDelais();
  void SurClicDelai(TObject* ASender);
  // Right button, active entry unlocked: the delay menu under the button.
  void SurMouseDown(TObject* ASender, TMouseButton AButton);

  IRef<IControleurActiviteUtilisateur> FControleur;
  TPossede<TZvPopupMenu> FMenuDelais;
  TInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU> FAbonnes;
  TCibleRefsFaibles<TCustomVerrouillageAdmin> FCible{this};
};

// The watch of a lock: its expiry plans the lock's automatic lock.
class TControleurActiviteUtilisateurVerrouillageIU final : public TControleurActiviteUtilisateur {
  NORVIK_CLASSE(TControleurActiviteUtilisateurVerrouillageIU, TControleurActiviteUtilisateur);

  TControleurActiviteUtilisateurVerrouillageIU(TRefFaible<TCustomVerrouillageAdmin> AVerrouillage,
                                               const IRef<IPersistanceParametresApplicatif>& APersistance);

protected:
  ~TControleurActiviteUtilisateurVerrouillageIU() override = default;

  void SurInactivite() override;

private:
  TRefFaible<TCustomVerrouillageAdmin> FVerrouillage;
};

// The automatic lock, once nothing is open above the main form and no remote call is waiting.
class TTraitementVerrouillageDiffere final : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
  NORVIK_CLASSE(TTraitementVerrouillageDiffere, TTraitementDiffereApresSortieSaisieEtFermetureFiches);

  TTraitementVerrouillageDiffere(TControl* AFichePrincipale,
                                 const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage);

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override;
  bool Executer() override;

private:
  IRef<IVerrouillageAdministrationAuthentification> FVerrouillage;
};
