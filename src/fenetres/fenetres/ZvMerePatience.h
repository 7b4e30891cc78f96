#pragma once
// The wait window: a small borderless window with a title text, an animated gauge (infinite or with a
// value), a "Veuillez patienter." line and an optional "&Interrompre" button. While it shows, the other
// windows of the program are disabled; it cannot be closed by the user and is known to its factory by a
// GUID, which it tells when it goes. Main thread only: only the gauge's own thread draws, into pictures
// that this thread shows.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "graphisme/fondation/DesactivateurFenetres.h"

#include "noyau/interfaces/I_RequeteFenetreDesactivable.h"
#include "noyau/texte/ChainesStd.h"
#include "noyau/threads/ZvPatience.h"

#include <QPointer>

inline constexpr TChaineRessource RS_TraitementEnCours{u"Traitement en cours...", u"RS_TraitementEnCours"};
inline constexpr TChaineRessource RS_VeuillezPatienter{u"Veuillez patienter.", u"RS_VeuillezPatienter"};

class TZvButton;
class TZvCustomSkinPanel;
class TZvGaugeInfinie;
class TZvLabel;
struct ITaskbarNotifications;

// What a wait window tells the factory that made it.
struct IFabriqueMerePatience : IInterface {
  static constexpr TGUID IID = TGUID::De("{5EFEF9F8-0B04-4E2B-94AD-B0E97A4BE0F4}");

  // The window is being destroyed.
  virtual void Oublier(const TGUID& AIdentifiant) = 0;

protected:
  ~IFabriqueMerePatience() = default;
};

class TZvMerePatience final : public TComposantImplemente<TZvSkinForm, IRequeteFenetreDesactivable> {
  NORVIK_CLASSE(TZvMerePatience, TZvSkinForm);

  // Owned by AProprietaire. Without ADesactivateur the window makes its own and disables the other windows
  // each time it shows; with one (the windows already disabled), only from its second showing on. An empty
  // caption reads "Traitement en cours...".
  TZvMerePatience(TCustomForm* AProprietaire, const IRef<IDesactivateurFenetres>& ADesactivateur,
                  const IRef<IFabriqueMerePatience>& AFabrique, const TGUID& AIdentifiant, const String& ACaption,
                  TZvPatienceOptions AOptions);

  // The maximum given, minimum and value 0, no option, then shown.
  void Demarrer(Integer AMax);
  // The maximum raised by AAjoutMax first; the pending messages handled afterwards.
  void Avancer(Integer APas, Integer AAjoutMax);
  void SetChangeTitre(const String& ATexte);
  void SetTexteInfo(const String& ATexte);
  void SetOptions(TZvPatienceOptions AOptions);
  TZvPatienceOptions GetOptions() const { return FOptions; }
  Integer GetValeur() const { return FValeur; }
  Integer GetValeurMin() const { return FValeurMin; }
  Integer GetValeurMax() const { return FValeurMax; }
  void SetValeur(Integer AValeur);
  void SetValeurMin(Integer AValeur);
  // Counting down, the value starts again from the new maximum.
  void SetValeurMax(Integer AValeur);
  // Down with ZVPODecroissant; kept within the bounds.
  void Incrementer(Integer APas);
  // The screen cursor becomes the hourglass, or the default one.
  void SetSablier(bool AActif);
  void Afficher();
  void Masquer();
  // Handles the pending messages first, unless already interrupted.
  bool Interruption();
  void NettoyerInterruption() { FInterrompu = false; }

  // A window disabler leaves it enabled.
  bool EstExclueDesactivation() override { return true; }
  // Never counts as a modal dialog that new dialogs belong to.
  bool EstModale() override { return false; }
  // Refused while it shows.
  bool CloseQuery() override;

  TZvLabel& LabelTitre() { return *FLabelTitre; }
  TZvLabel& LabelPatientez() { return *FLabelPatientez; }
  TZvGaugeInfinie& Jauge() { return *FJaugeInfinie; }
  TZvButton& BoutonInterrompre() { return *FBoutonInterrompre; }

protected:
  // Ends the taskbar's progress and tells the factory.
  ~TZvMerePatience() override;

  // Over the active form, else over the visible main form, else in the middle of the work area.
  void Positionner() override;
  void VisibleChanged() override;
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  void MettreAJourAffichage();
  void MettreAJourJauge();
  void DispositionCompacte();
  // The gauge, and the pending messages when the options ask for them.
  void MettreAJourJaugeEtMessages();

  TZvLabel* FLabelTitre;
  TZvGaugeInfinie* FJaugeInfinie;
  TZvCustomSkinPanel* FPlaceBouton;
  TZvButton* FBoutonInterrompre;
  TZvLabel* FLabelPatientez;
  // The main form's notifications, when it offers them and is not being destroyed.
  ITaskbarNotifications* BarreDesTaches() const;
  // Told of the progress while the window shows.
  QPointer<TCustomForm> FFichePrincipale;
  IRef<IDesactivateurFenetres> FDesactivateur;
  bool FDesactivationDue = false;
  IRef<IFabriqueMerePatience> FFabrique;
  TGUID FIdentifiant;
  String FCaption;
  String FChangeTitre;
  String FTexteInfo;
  TZvPatienceOptions FOptions;
  bool FInterrompu = false;
  Integer FValeurMin = 0;
  Integer FValeurMax = 100;
  Integer FValeur = 0;
};
