#pragma once
// The two bars of a list, in place of the grid's own scroll bars: the vertical one carries the built-in
// buttons, the level buttons and the buttons the application adds above its scroll bar; the horizontal one
// the selection and extraction labels, the added buttons and the zoom buttons left of its scroll bar. Both
// scroll the grid by whole columns or rows: every move lands on the first pixel of one. Main thread only.

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/composant/BoutonsSkinListe.h"
#include "plateforme/RefFaible.h"

#include <QList>

#include <memory>
#include <vector>

class TNorvikListe;
class TZvCustomSkinListe;
class TZvPopupMenu;
class TMenuItem;

inline constexpr TChaineRessource AscenseursListe_RS_Zoom{
    u"Zoom : maintenir la touche Ctrl enfoncée puis<ul><li>Molette souris</li><li>ou Touches du clavier "
    u"+/-</li><li>0 pour revenir à 100%</li></ul>",
    u"AscenseursListe_RS_Zoom"};
inline constexpr TChaineRessource AscenseursListe_RS_CopierNiveau{u"Copier les lignes affichées de niveau \"%s\"",
                                                                  u"AscenseursListe_RS_CopierNiveau"};
inline constexpr TChaineRessource AscenseursListe_RS_CopierNiveauNumero{u"Copier les lignes affichées de niveau %d",
                                                                        u"AscenseursListe_RS_CopierNiveauNumero"};
inline constexpr TChaineRessource AscenseursListe_RS_CopierSansGroupements{u"Copier les lignes sans les groupements",
                                                                           u"AscenseursListe_RS_CopierSansGroupements"};
inline constexpr TChaineRessource AscenseursListe_RS_CopierAvecGroupements{
    u"Copier toutes les lignes avec les groupements", u"AscenseursListe_RS_CopierAvecGroupements"};

inline constexpr TChaineRessource AscenseursListe_RS_ActiverTableur{u"Activer le mode \"Tableur et statistiques\"",
                                                                    u"AscenseursListe_RS_ActiverTableur"};
inline constexpr TChaineRessource AscenseursListe_RS_QuitterTableur{u"Quitter le mode \"Tableur et statistiques\"",
                                                                    u"AscenseursListe_RS_QuitterTableur"};

// The hint of level 1 to 10, "" for another.
String HintNiveauCumul(Integer ANiveau);

class TZvAscenseurListe : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvAscenseurListe, TZvCustomSkinPanel);

  TZvAscenseurListe(TComponent* AOwner, TZvCustomSkinListe* AListe, bool AVertical);

  TZvScrollBar* ScrollBar() const { return FScrollBar; }
  // The buttons the list added, in their order; owned by the bar as its components.
  const QList<TZvFlatBoutonImage*>& BoutonsSupplementaires() const { return FBoutonsSupplementaires; }
  // At APosition, or at the end for a negative one or one beyond the count.
  void InsererBoutonSupplementaire(TZvFlatBoutonImage* ABouton, Integer APosition);

  // The scroll bar is enabled exactly when AMaximum > APage, and only then takes them, keeping its position.
  void SetMaxEtPage(Integer AMaximum, Integer APage);
  // Scrolling by whole items: AP the first scrolling index, AC the first shown, AN the count, AF the pixel
  // where the list area ends, AE the line width. APosition receives the position to show.
  void DefilerParElements(TScrollCode ACode, Integer& APosition, Integer AP, Integer AC, Integer AN, Integer AF,
                          Integer AE);

  virtual void Repositionner() = 0;
  virtual void Defiler(TObject* ASender, TScrollCode ACode, Integer& APosition) = 0;
  // 0 outside the items.
  virtual Integer GetTailleElement(Integer AIndex) = 0;
  virtual Integer GetTailleTotale() = 0;
  // Ignored outside the scrolling items.
  virtual void AllerA(Integer AIndex) = 0;
  // No empty space after the last item; the descendants then set the maximum and the page.
  virtual void MettreAJourParametres(const TListKivDrawInfo& ADrawInfo);
  // The thumb on the first pixel of the first item shown.
  virtual void SynchroniserPosition() {}
  // Shows when one of its parts shows; a change lays the list out again. Inside an update block of the
  // list, only marks the bars' relayout.
  virtual void MettreAJourVisibilite() = 0;

protected:
  // The buttons that the bar's children free no longer tell it.
  ~TZvAscenseurListe() override;

  void Resize() override;
  void Paint() override;
  // Shows or hides the bar by AVisible; the list lays itself out again on a change.
  void AppliquerVisibilite(bool AVisible);

  TZvCustomSkinListe* FSkinListe;
  TNorvikListe* FListe;
  TZvScrollBar* FScrollBar;
  QList<TZvFlatBoutonImage*> FBoutonsSupplementaires;
};

class TZvAscenseurHListe final : public TZvAscenseurListe {
  NORVIK_CLASSE(TZvAscenseurHListe, TZvAscenseurListe);

  TZvAscenseurHListe(TComponent* AOwner, TZvCustomSkinListe* AListe);

  TZvLabel* LabelExtraction() const { return FLabelExtraction; }
  TZvLabel* LabelSelection() const { return FLabelSelection; }
  TZvFlatBoutonImage* BoutonZoomPlus() const { return FZoomPlus; }
  TZvFlatBoutonImage* BoutonZoomMoins() const { return FZoomMoins; }
  // Set by the list's layout: the scroll bar starts under the first scrolling column.
  void SetMinimumGaucheScrollBar(Integer AX) { FMinimumGauche = AX; }
  void SetScrollBarReduite(bool AValeur) { FReduite = AValeur; }

  void Repositionner() override;
  void Defiler(TObject* ASender, TScrollCode ACode, Integer& APosition) override;
  Integer GetTailleElement(Integer AIndex) override;
  Integer GetTailleTotale() override;
  void AllerA(Integer AIndex) override;
  void MettreAJourParametres(const TListKivDrawInfo& ADrawInfo) override;
  void SynchroniserPosition() override;
  void MettreAJourVisibilite() override;
  // 0 without a visible central column; a line width after every column, width 0 included.
  Integer GetTailleTotaleAvecEcart(Integer AEcart);
  Integer GetTailleVisible(const TListKivDrawInfo& ADrawInfo);

protected:
  ~TZvAscenseurHListe() override = default;

  void Paint() override;

private:
  TZvLabel* CreerLabel(const String& ANom);
  TZvFlatBoutonImage* CreerBoutonZoom(const String& ANom, TypeCodeChar AGlyphe);
  bool AvecColonneCentraleVisible();

  TZvLabel* FLabelExtraction;
  TZvLabel* FLabelSelection;
  TZvFlatBoutonImage* FZoomPlus;
  TZvFlatBoutonImage* FZoomMoins;
  Integer FMinimumGauche = 0;
  bool FReduite = false;
};

class TZvAscenseurVListe final : public TZvAscenseurListe {
  NORVIK_CLASSE(TZvAscenseurVListe, TZvAscenseurListe);

  struct TBackupBouton {
    TZvFlatBoutonImage* Flat = nullptr;
    bool Enabled = false;
    bool Down = false;
  };
  // Entry 9 of the level buttons: the one without level.
  static constexpr std::size_t IndexSansCumul = 9;

  TZvAscenseurVListe(TComponent* AOwner, TZvCustomSkinListe* AListe);

  // Created invisible on the first request; owned by the list.
  TZvSkinListeBoutonImage* GetBoutonInterne(TypeBoutonInterne ABouton);
  bool ExisteBoutonInterne(TypeBoutonInterne ABouton) const { return Bouton(ABouton) != nullptr; }
  // Nil for an entry not built.
  TZvSkinListeBoutonImage* BoutonNiveau(std::size_t AIndex) const { return FBoutonsNiveaux.at(AIndex); }
  void ConstruireBoutonsNiveaux();
  // Nothing to show on a list without levels; never created only to be hidden.
  void AfficherBoutonSansCumul(bool AVisible);
  void DesactiverBoutons();
  void RestaurerBoutons();
  bool BoutonsDesactives() const { return FSauvegardes != nullptr; }

  // The Export button's menu, filled once its button exists; prepared at each click.
  void RemplirMenuExport();
  void PreparerMenuExport(TObject* ASender);
  TMenuItem* ItemCopier() const { return FItemCopier; }
  TMenuItem* ItemCopierSelection() const { return FItemCopierSelection; }
  // Enters or leaves the spreadsheet and statistics mode.
  TMenuItem* ItemTableur() const { return FItemTableur; }

  void Repositionner() override;
  void Defiler(TObject* ASender, TScrollCode ACode, Integer& APosition) override;
  Integer GetTailleElement(Integer AIndex) override;
  Integer GetTailleTotale() override;
  void AllerA(Integer AIndex) override;
  void MettreAJourParametres(const TListKivDrawInfo& ADrawInfo) override;
  void SynchroniserPosition() override;
  void MettreAJourVisibilite() override;
  // Rows of height 0 take no room at all.
  Integer GetTailleTotaleAvecEcart(Integer AEcart);
  Integer GetTailleVisible(const TListKivDrawInfo& ADrawInfo);
  // Room for the shown buttons and the scroll bar's two arrows.
  Integer GetHauteurMinimale();

protected:
  ~TZvAscenseurVListe() override;

private:
  TZvSkinListeBoutonImage* Bouton(TypeBoutonInterne ABouton) const { return FBoutons[std::size_t(ABouton)].Get(); }
  TZvSkinListeBoutonImage* CreerBouton(const String& ANom, TypeCodeChar AGlyphe, TypeCodeChar AGlypheBas, bool AFocus,
                                       const String& ATexte = String());
  void ConfigurerBoutonInterne(TypeBoutonInterne ABouton, TZvSkinListeBoutonImage* AImage);
  void ClicBoutonInterne(TypeBoutonInterne ABouton, TObject* ASender);
  void ClicNiveau(TObject* ASender);
  TMenuItem* AjouterItemExport(const String& ACaption, TNotifyEvent AClic, bool ADebug);
  void ClicCopier(TObject* ASender);
  void AjouterSousMenuNiveaux();

  // The owner may free a button; the bar then creates it again when asked.
  std::array<TRefFaible<TZvSkinListeBoutonImage>, NombreBoutonsInternes> FBoutons{};
  std::array<TZvSkinListeBoutonImage*, 10> FBoutonsNiveaux{};
  TMenuItem* FItemCopier = nullptr;
  TMenuItem* FItemCopierSelection = nullptr;
  TMenuItem* FItemTableur = nullptr;
  std::unique_ptr<std::vector<TBackupBouton>> FSauvegardes;
};
