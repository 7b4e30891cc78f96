#pragma once
// The columns of a list about to be printed, arranged by the user: their order by dragging the titles,
// their printed widths in millimetres by resizing them. A bar above shows the printable width of the page,
// a thin separator marks where it ends over the columns. Pixels and millimetres convert with one ratio: the
// printable width corresponds to a fixed fraction of the component's width. Changes go to the events, or to
// the column manager when an event is not set. Main thread only.

#include "fenetres/fenetres/ZvGroupBox.h"
#include "listes/listes/composant/ZvSkinListe.h"

class TZvCustomSkinPanel;

inline constexpr TChaineRessource ZvSkinListeParametrable_RS_InfoHaut{
    u"Modifiez l'ordre des colonnes en les déplaçant à la souris.", u"ZvSkinListeParametrable_RS_InfoHaut"};
inline constexpr TChaineRessource ZvSkinListeParametrable_RS_InfoBas{
    u"Modifiez la largeur des colonnes à la souris ou en saisissant une nouvelle valeur en mm.",
    u"ZvSkinListeParametrable_RS_InfoBas"};
inline constexpr TChaineRessource ZvSkinListeParametrable_RS_ZoneImprimee{u"Zone imprimée :",
                                                                          u"ZvSkinListeParametrable_RS_ZoneImprimee"};
inline constexpr TChaineRessource ZvSkinListeParametrable_RS_MM{u"mm", u"ZvSkinListeParametrable_RS_MM"};
inline constexpr TChaineRessource ZvSkinListeParametrable_RS_Titre{u"Organisation des colonnes",
                                                                   u"ZvSkinListeParametrable_RS_Titre"};

struct IGestionnaireColonnes : IInterface {
  static constexpr TGUID IID = TGUID::De("{5ED89834-65D3-4608-9A3D-DA337DD458E8}");

  virtual void InfosColonnesChangees() = 0;
  virtual void ColonneDeplacee() = 0;
  virtual void TrisChanges(TypeTrisChanges ATris) = 0;
  // The column transfer of a print settings panel asks these when it has no handler of its own.
  virtual bool PeutDescendre(TObject* ATransfert) = 0;
  virtual bool PeutMonter(TObject* ATransfert) = 0;
  virtual void ListeChangee(TObject* ATransfert) = 0;
  virtual bool PeutPasser(TObject* ATransfert, Cardinal AElement) = 0;
  virtual void ElementDeplace(TObject* ATransfert, Cardinal ANouvelElementInf, Cardinal ANouvelElementSup) = 0;
  // The title of a dragged row of the destination or origin list (row counted from the first data row).
  virtual String TexteDragDestination(TObject* ATransfert, Integer ACol, Integer ARow) = 0;
  virtual String TexteDragOrigine(TObject* ATransfert, Integer ACol, Integer ARow) = 0;

protected:
  ~IGestionnaireColonnes() = default;
};

class TZvSkinListeParametrable final : public TZvCustomGroupBox {
  NORVIK_CLASSE(TZvSkinListeParametrable, TZvCustomGroupBox);

public:
  explicit TZvSkinListeParametrable(TComponent* AOwner);

  TZvSkinListe* GetListe() const { return FListe; }
  TZvCustomSkinPanel* GetPanelSeparation() const { return FPanelSeparation; }
  TZvCustomSkinPanel* GetPanelZoneImprimee() const { return FPanelZoneImprimee; }

  // 0 when the printable width in pixels is not positive.
  double PixelsVersMm(double APixels) const;
  // 0 when the printable width in millimetres is not positive.
  Integer MmVersPixels(double AMm) const;
  // The printable width in pixels from the component's width, then the widths applied.
  void Rafraichir();
  // Every column at the pixel width of its printed width; the separator placed.
  void AppliquerLargeurs();
  // Where the printable width ends over the columns; nothing without widths on both sides.
  void PlacerSeparation();
  // "%d mm" of a column's printed width.
  String HintColonne(const TAbstractInfoColonneBase* AColonne) const;
  // The text of the bar: " Zone imprimée : N mm ".
  String TexteZone() const;
  // While a column is sized or moved: the column (grid index), its printed width in millimetres as the gesture
  // would leave it, and where the printed columns end (grid x); at the separator when they fill the printable
  // width exactly. False outside such a gesture.
  struct TypeGesteColonne {
    Integer Colonne = -1;
    Integer LargeurMm = 0;
    Integer XFin = 0;
    bool ALaSeparation = false;
  };
  bool GesteColonne(TypeGesteColonne& AGeste) const;
  // "N mm" of the column under the gesture; empty outside one.
  String TexteLargeurGeste() const;

  double GetRapportPositionHorsZone() const { return FRapportPositionHorsZone; }
  // Only 0 < AValeur ≤ 1; the new ratio counts from the next refresh.
  void SetRapportPositionHorsZone(double AValeur);
  double GetLargeurZoneMm() const { return FLargeurZoneMm; }
  void SetLargeurZoneMm(double AValeur) { FLargeurZoneMm = AValeur; }
  Integer GetLargeurZonePixels() const { return FLargeurZonePixels; }
  Integer GetNombreLignesTitre() const { return FListe->GetFixedRows(); }
  void SetNombreLignesTitre(Integer ANombre);
  void SetGestionnaireColonnes(const IRef<IGestionnaireColonnes>& AGestionnaire) {
    FGestionnaireColonnes = AGestionnaire;
  }

  // Fires SurDefinirColonne and applies the widths once placed.
  void SetParent(TWinControl* AParent) override;

  TMovedEvent SurColonneDeplacee;
  TTrisChangesEvent SurTrierColonnes;
  TNotifyEvent SurDefinirColonne;
  TNotifyEvent ActualiserPointeurInfosColonne;

protected:
  ~TZvSkinListeParametrable() override = default;

  void Resize() override;
  // Where a press on the grid starts a gesture: the column under it, or whose edge it is.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  void SignalerInfosColonnes();
  void ColonneRedimensionnee(Integer ANumero);
  void ColonneDeplacee(Integer ADe, Integer AA);
  void CalculerDecalage();
  // Beyond the separator the grid is hatched.
  void HachurerHorsZone();
  void AjusterHauteur();
  void PeindreZone();
  // The sized or moved column's width over its title and the red bar where the printed columns end.
  void DessinerGeste();
  // Titles take the hand (their columns move), data rows the text cursor (widths are typed there).
  void ChoisirCurseur(Integer AX, Integer AY);

  TZvCustomSkinPanel* FPanelZoneImprimee;
  TZvSkinListe* FListe;
  TZvCustomSkinPanel* FPanelSeparation;
  IRef<IGestionnaireColonnes> FGestionnaireColonnes;
  double FRapportPositionHorsZone = 0.8;
  double FLargeurZoneMm = 0;
  Integer FLargeurZonePixels = 0;
  Integer FDecalage = 0;
  // A gesture's feedback is on the grid: the next paint after it must go without it.
  bool FGesteDessine = false;
  // The last press on the grid: the column it sizes (its edge) or moves, and whether the mouse has left the
  // press point since; where the dragged edge is now.
  Integer FColonneAppui = -1;
  bool FGesteCommence = false;
  Integer FXGeste = 0;
};
