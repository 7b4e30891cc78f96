#pragma once
// The sizing and moving gestures of a grid's left button: a column's or a row's border dragged to size it, a
// column's title or a row's fixed cell dragged to move it, with what is drawn over the kept frame while the
// gesture lasts, and the fit of a column's width after a double click on its border. It owns the state of the
// left button's gesture, the column or row of the gesture, where it is going and whether it has started. Through
// the grid's friendship it takes back the press point and the pending action at the release, clears the selected
// cells while a column or row moves, moves the row heights with their row and changes the visible columns'
// order; the rest goes through the grid's public operations. Main thread only.

#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleGlisser.h"
#include "vcl/controles/Controls.h"

class TCanvas;
class TNorvikListe;

class TGesteColonnesGrille final {
public:
  // The state of the left button's gesture.
  enum class TypeEtatGrille : Byte { egNormal, egRowSizing, egColSizing, egRowMoving, egColMoving, egSelecting };

  // What a release of the left button leaves to the grid after the gesture's end.
  enum class TypeFinGeste : Byte {
    fgSansGeste,  // no gesture was under way: the release is the grid's
    fgSansSuite,  // a border pressed and released without a move: nothing else happens
    fgGeste,      // the gesture ended: the release is reported, the title is not clicked
    fgClic        // a title or a row pressed to move and released where it was: a click
  };

  // AGrille, AProprietaire and ADisposition outlive the part, which belongs to the grid.
  TGesteColonnesGrille(TNorvikListe& AGrille, TProprietaireGrilleGlisser& AProprietaire,
                       TProprietaireGrilleDisposition& ADisposition)
      : FGrille(AGrille), FProprietaire(AProprietaire), FDisposition(ADisposition) {}
  TGesteColonnesGrille(const TGesteColonnesGrille&) = delete;
  TGesteColonnesGrille& operator=(const TGesteColonnesGrille&) = delete;

  // A left press on a sizing zone starts sizing its column or row; a double click on a column's border also
  // fits the column from the event loop and swallows the release. False when no zone lies under the press.
  bool CommencerRedimensionnement(Integer AX, Integer AY, TShiftState AShift);
  // A left press on a data row's fixed cell, or on a scrolling column's title that the owner lets go, starts
  // moving it when the options allow; false otherwise. ACell is a cell of the grid.
  bool CommencerDeplacement(const TListCoord& ACell);
  // A move of the mouse during a sizing or moving gesture: the gesture starts once the mouse leaves the click
  // distance, then follows it. False when no such gesture is under way.
  bool SuivreGeste(Integer AX, Integer AY);
  // A new press: no gesture has started yet.
  void NouvelAppui() { FGesteCommence = false; }
  // Applies the gesture under way at the left button's release.
  TypeFinGeste TerminerGeste();
  // The press is over, whatever it started: the grid goes back to its normal state.
  void RelacherGeste();
  // The posted fit of a column after a double click on its border; false for another message.
  bool TraiterMessage(Cardinal AMessage, Int64 AWParam);
  // Moves a visible column from one position to another (from 0), the current cell with it, and tells the
  // owner; nothing for a position outside the visible columns.
  void DeplacerColonneVisible(Integer ADe, Integer AA);
  // Where the border or the moved column or row is going, over the frame, once the gesture has started.
  void PeindreRetourGeste(TCanvas& ACanvas);

  TypeEtatGrille EtatGrille() const { return FEtat; }
  // A range is being selected, by the mouse or by the keyboard, until the press is released.
  void MarquerSelection() { FEtat = TypeEtatGrille::egSelecting; }
  // A sizing or moving gesture is under way, started or not.
  bool EnCours() const;
  bool GesteCommence() const { return FGesteCommence; }
  // The release of a double click on a border is not the component's.
  bool AvalerRelachement() const { return FAvalerRelachement; }
  // The column or row sized or moved, and where the border or the moved one is now; -1 without a gesture.
  Integer Indice() const { return FIndice; }
  Integer Position() const { return FPosition; }

private:
  void TerminerRedimensionnement();
  void TerminerDeplacement();
  void DessinerRepereDeplacement(TCanvas& ACanvas);
  void DessinerImageDeplacement(TCanvas& ACanvas);

  TNorvikListe& FGrille;
  TProprietaireGrilleGlisser& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  TypeEtatGrille FEtat = TypeEtatGrille::egNormal;
  Integer FIndice = -1;
  // The border's client coordinate while sizing; the column or row under the mouse while moving.
  Integer FPosition = -1;
  bool FGesteCommence = false;
  bool FAvalerRelachement = false;
};
