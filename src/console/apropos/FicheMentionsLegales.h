#pragma once
// The legal notices: the outside components this program links, each with its licence, both as links to
// their https pages. Shown modally by the about box. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include <span>

class TZvButton;
class TZvLabel;

inline constexpr TChaineRessource FicheMentionsLegales_RS_Titre{u"Mentions légales", u"FicheMentionsLegales_RS_Titre"};
inline constexpr TChaineRessource FicheMentionsLegales_RS_Fermer{u"Fermer", u"FicheMentionsLegales_RS_Fermer"};
inline constexpr TChaineRessource FicheMentionsLegales_RS_UnComposant{
    u"Norvik utilise le composant suivant dans ses applications :", u"FicheMentionsLegales_RS_UnComposant"};
inline constexpr TChaineRessource FicheMentionsLegales_RS_UnComposant_S{
    u"Dans %s, Norvik utilise le composant suivant :", u"FicheMentionsLegales_RS_UnComposant_S"};
inline constexpr TChaineRessource FicheMentionsLegales_RS_Composants{
    u"Norvik utilise les composants suivants dans ses applications :", u"FicheMentionsLegales_RS_Composants"};
inline constexpr TChaineRessource FicheMentionsLegales_RS_Composants_S{
    u"Dans %s, Norvik utilise les composants suivants :", u"FicheMentionsLegales_RS_Composants_S"};

struct TypeComposantExterne {
  QStringView Nom;
  // Empty: none.
  QStringView Licence;
  QStringView AdresseAccueil;
  // Empty: none.
  QStringView AdresseLicence;
  // The product families that ship the component, one bit each (three bits).
  Byte Masque;
};

// Every family: what the about box asks for.
inline constexpr Byte MasqueToutesFamilles = 7;

// What the program links, in the order shown.
std::span<const TypeComposantExterne> ComposantsExternes();
// The sentence above the rows; ALibelleProduit may be empty.
String IntroductionMentionsLegales(Integer ANombre, const String& ALibelleProduit);

class TFicheMentionsLegales final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheMentionsLegales, TZvSkinForm);

  explicit TFicheMentionsLegales(TComponent* AOwner);

  // One row per component whose mask shares a bit with AMasque: its name, then its licence, each a link when
  // it has an address.
  void Preparer(Byte AMasque, const String& ALibelleProduit);

  TZvLabel* GetLabelExplication() const { return FLabelExplication; }
  // Name and licence labels, row after row.
  const std::vector<TZvLabel*>& GetLibelles() const { return FLibelles; }

protected:
  ~TFicheMentionsLegales() override = default;

private:
  // Lays the rows out and sizes the window to them.
  void Disposer();
  TZvLabel* CreerLien(const String& ATexte, const String& AAdresse, bool ANom);

  TZvLabel* FLabelExplication;
  TZvButton* FBtnFermer;
  std::vector<TZvLabel*> FLibelles;
  bool FPrepare = false;
};

// Modal, freed on return.
void AfficherMentionsLegales(Byte AMasque, const String& ALibelleProduit);
