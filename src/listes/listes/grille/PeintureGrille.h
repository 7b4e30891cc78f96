#pragma once
// The paint passes of a grid: one frame into the kept picture, in order (the layout, the matrix of visible
// cells, the cells, the end of the list with its creation row, title underline, sort arrows, row marks and
// highlighted columns), the paint stages the owner may stop, a failure reported once after the paint, and the
// animated rectangles drawn over the frame. It owns the state only painting uses: whether the kept frame is up
// to date, the selection colour and search words of the frame under way, the row alternation, the nested
// paints and the animation. Through the grid's friendship it fills the grid's paint structure and draws into
// its picture and canvas (read by the copy, the mouse, the keyboard and the layout too), counts its cell readings,
// measures its character and clears its hover part's drawings; the rest through its public operations. Main
// thread only.

#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleExport.h"
#include "listes/listes/grille/ProprietaireGrillePeinture.h"
#include "listes/listes/grille/ProprietaireGrilleRecherche.h"
#include "listes/listes/grille/TypesPeinture.h"
#include "plateforme/RefFaible.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

class Exception;
class TCanvas;
class THtmlDocument;
class TNorvikListe;

class TPeintureGrille final {
public:
  // AGrille, AProprietaire, ADisposition, ARecherche and ALignes outlive the part, which belongs to the grid.
  TPeintureGrille(TNorvikListe& AGrille, TProprietaireGrillePeinture& AProprietaire,
                  TProprietaireGrilleDisposition& ADisposition, TProprietaireGrilleRecherche& ARecherche,
                  TProprietaireGrilleExport& ALignes)
      : FGrille(AGrille),
        FProprietaire(AProprietaire),
        FDisposition(ADisposition),
        FRecherche(ARecherche),
        FLignes(ALignes) {}
  TPeintureGrille(const TPeintureGrille&) = delete;
  TPeintureGrille& operator=(const TPeintureGrille&) = delete;

  // A new frame when the kept one is out of date or of another size; a failure leaves it out of date and is
  // shown once the paint is over, once until a paint succeeds.
  void Peindre();
  // Shows the failure that Peindre posted; false for any other message.
  bool AfficherErreurDifferee(Cardinal AMessage);
  // The next paint draws a new frame.
  void ImagePerimee() { FImageAJour = false; }

  void DessinerListe();
  void ConstruireMatriceCellules(const TListKivDrawInfo& ADrawInfo);
  void DessinerMatrice(const TListKivDrawInfo& ADrawInfo);
  TRect GetRectLigneCreation();
  void DessinerLigneCreation();
  // On ACanvas: the strips from the edges to the cell and frames around it, in the accent colour.
  void DessinerCadreCellule(TCanvas& ACanvas, const TRect& ARect);
  // A data cell of the row from its column, as the copy and the paint spy fill it too.
  void RemplirCellule(TMetaInfosCell& AMeta, TLigneMetaInfosCells& ALigne);

  // Drawn as moving dashes over the frame until an empty list is given.
  void DefinirRectanglesAnimes(const QList<TRect>& ARects);
  const QList<TRect>& RectanglesAnimes() const { return FRectanglesAnimes; }
  // One step of the dashes; none while a paint, a modification or an export is under way.
  void AvancerAnimation();
  void DessinerRectanglesAnimes(TCanvas& ACanvas);

  TColor CouleurSelection() const { return FCouleurSelection; }
  TKivDrawState AlternanceCourante() const { return FAlternanceCourante; }
  const QStringList& MotsRecherche() const { return FMotsRecherche; }
  Integer NombrePeinturesImbriquees() const { return FPeinturesImbriquees; }
  bool PeintureEnCours() const { return FPeintureEnCours; }
  void SetSurEtapePeinture(TSurEtapePeinture AGestionnaire) { FSurEtapePeinture = std::move(AGestionnaire); }

private:
  // AEtape 0, 1 or 2.
  bool EtapePeinture(Integer AEtape);
  void SignalerErreurPeinture(const Exception& AErreur);
  // One pass of ConstruireMatriceCellules over a column zone and a row zone.
  void ConstruirePasse(const TListKivDrawInfo& ADrawInfo, TypeCadranMatrix AColonnes, TypeCadranMatrix ALignes,
                       TPoint ADebut, bool AFixe);
  // The fixed right columns and the fixed bottom rows of the owner.
  void ConstruirePassesFixes(const TListKivDrawInfo& ADrawInfo);
  void DessinerMeta(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta);
  void DessinerFinListe(const TListKivDrawInfo& ADrawInfo);
  void DessinerFlechesTri(const TListKivDrawInfo& ADrawInfo);
  void MarquerLignesSelectionnees(const TListKivDrawInfo& ADrawInfo);
  bool EstCelluleSelectionnee(const TListCoord& ACell) const;
  // An in-place entry runs over the cell, or over the first cell of the span that covers it.
  bool EstCelluleEnSaisie(const TListCoord& ACell) const;
  // Debug mode: a source button over each HTML document painted, when the registry offers the source
  // window; the buttons of the former paint that were not placed again are removed.
  void PlacerBoutonsSourceHtml();
  void RetirerBoutonsSourceHtml();
  // The source window over the document; what it applies replaces the document's HTML.
  void OuvrirSourceHtml(const TRefFaible<THtmlDocument>& ADocument);

  TNorvikListe& FGrille;
  TProprietaireGrillePeinture& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  TProprietaireGrilleRecherche& FRecherche;
  // Follows the data rows painted.
  TProprietaireGrilleExport& FLignes;
  // The kept frame shows the grid as it is; a paint then only copies it.
  bool FImageAJour = false;
  bool FErreurPeintureSignalee = false;
  String FMessageErreurPeinture;
  TColor FCouleurSelection = clNone;
  TKivDrawState FAlternanceCourante = TKivDrawState::gdAlternate1;
  TSurEtapePeinture FSurEtapePeinture;
  bool FPeintureEnCours = false;
  Integer FPeinturesImbriquees = 0;
  QStringList FMotsRecherche;
  QList<TRect> FRectanglesAnimes;
  Integer FPhaseAnimation = 0;
  Integer FLongueurTiret = 0;
};
