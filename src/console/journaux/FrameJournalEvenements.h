#pragma once
// The frame that shows an event journal read from a source: its events by date with their level, category
// and message, a period chosen with two date pickers, a choice of categories, a grouping by category and a
// refresh button; with a support-mail launcher registered, a button that sends the journal to the support
// service. The journal page of a relay, the security page and the journal windows show it.
// Main thread only.

#include "console/journaux/TableAffEvenement.h"
#include "console/listes/TableElargissementsColonnes.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "plateforme/Possession.h"

inline constexpr TChaineRessource FrameJournalEvenements_RS_Assistance{
    u"Envoyer le journal d'évènements à l'assistance d'Norvik", u"FrameJournalEvenements_RS_Assistance"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Du{u"Du", u"FrameJournalEvenements_RS_Du"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Au{u"Au", u"FrameJournalEvenements_RS_Au"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Rafraichir{u"Rafraîchir",
                                                                       u"FrameJournalEvenements_RS_Rafraichir"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Categories_S{u"Catégories (%s)",
                                                                         u"FrameJournalEvenements_RS_Categories_S"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Toutes{u"Toutes", u"FrameJournalEvenements_RS_Toutes"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_OrdonnerParCategorie{
    u"Ordonner par catégorie", u"FrameJournalEvenements_RS_OrdonnerParCategorie"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_SelectionCategories{
    u"Sélection des catégories", u"FrameJournalEvenements_RS_SelectionCategories"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Categorie{u"Catégorie",
                                                                      u"FrameJournalEvenements_RS_Categorie"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Date{u"Date", u"FrameJournalEvenements_RS_Date"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_NiveauCourt{u"Niv.",
                                                                        u"FrameJournalEvenements_RS_NiveauCourt"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Niveau{u"Niveau", u"FrameJournalEvenements_RS_Niveau"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Message{u"Message", u"FrameJournalEvenements_RS_Message"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Information{u"Information",
                                                                        u"FrameJournalEvenements_RS_Information"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Avertissement{u"Avertissement",
                                                                          u"FrameJournalEvenements_RS_Avertissement"};
inline constexpr TChaineRessource FrameJournalEvenements_RS_Erreur{u"Erreur", u"FrameJournalEvenements_RS_Erreur"};

class TZvButton;
class TZvEditDateCalendar;
class TZvFlatBoutonImage;
class TZvLabel;
class TZvSkinListe;

class TFrameJournalDesEvenements : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameJournalDesEvenements, TZvSkinFrame);

  explicit TFrameJournalDesEvenements(TComponent* AOwner);

  // Reads the first pages of ASource for the category codes ACategories (none: every category).
  void Initialiser(const IRef<ISourceJournalEvenements>& ASource, const QStringList& ACategories);
  // The controls after a change of the rows.
  void ActualiserListeEvenements();
  // Reads the new events, the selection kept.
  virtual void Rafraichir();
  void Actualiser() override { Rafraichir(); }

  // What the controls do.
  void ChangerPeriode();
  void GrouperParCategorie(bool AGrouper);
  void TrierPar(TypeColListeEvenements AColonne);
  void ChoisirCategories();
  // The support-mail wizard with this journal as its attachment.
  void ContacterAssistance();

  // Nil before Initialiser.
  TTableAffEvenement* GetTable() const { return FTable.Get(); }
  bool EstGroupeParCategorie() const { return FGroupe; }
  TZvSkinListe& Liste() { return *FListe; }
  TZvSkinPanel& PanelCat() { return *FPanelCat; }
  TZvLabel& LabelCat() { return *FLabelCat; }
  TZvEditDateCalendar& DCDu() { return *FDCDu; }
  TZvEditDateCalendar& DCAu() { return *FDCAu; }
  TZvButton& BtnRafraichir() { return *FBtnRafraichir; }
  TZvFlatBoutonImage& BtnAssistance() { return *FBtnAssistance; }

protected:
  ~TFrameJournalDesEvenements() override;

  // Drops the table's source.
  void OublierSource();

private:
  void CreerColonnes(const QStringList& ACategories);
  void Elargir();
  // The events that the last loading left out, in an error box.
  void SignalerErreurLecture();
  void MemoriserSelection();
  void RestaurerSelection();

  TTableElargissementsColonnes FElargissements;
  TPossede<TTableAffEvenement> FTable;
  // Article numbers.
  QList<Cardinal> FSelection;
  bool FGroupe = false;
  TZvSkinListe* FListe;
  TZvSkinPanel* FPanelHaut;
  TZvLabel* FLabelDu;
  TZvEditDateCalendar* FDCDu;
  TZvLabel* FLabelAu;
  TZvEditDateCalendar* FDCAu;
  TZvSkinPanel* FPanelCat;
  TZvFlatBoutonImage* FBtnCategorie;
  TZvLabel* FLabelCat;
  TZvSkinPanel* FPanelBas;
  TZvButton* FBtnRafraichir;
  TZvFlatBoutonImage* FBtnAssistance;
};
