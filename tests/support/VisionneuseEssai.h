#pragma once
// The fixture of the HTML viewer's tests: a 300 × 200 viewer on a form, its links recorded instead of opened,
// and the points of the document's text runs, to drive the drawing zone as the mouse does.

#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <QStringList>

class TEssaiVisionneuse : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    Visionneuse = Creer<TZvHTMLViewer>();
    Visionneuse->SetBounds(0, 0, 300, 200);
    Visionneuse->OuvreurLien = [this](const String& AUrl) { Ouverts << AUrl; };
    Visionneuse->OuvreurFichier = [this](const String& AChemin) { Ouverts << AChemin; };
  }

  // The first text run whose text holds ATexte; fails the test when there is none.
  THtmlInLine* Run(const String& ATexte) const {
    for (THtmlContent* Noeud : Visionneuse->Document().Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiText}) &&
          static_cast<THtmlInLine*>(Noeud)->ClearText().contains(ATexte))
        return static_cast<THtmlInLine*>(Noeud);
    ADD_FAILURE() << "Pas de texte " << ATexte.toStdString();
    return nullptr;
  }
  // The first inline node of a kind, in document order.
  THtmlInLine* Inline(TypeHtmlInLine AKind, Integer ARang = 0) const {
    for (THtmlContent* Noeud : Visionneuse->Document().Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {AKind}) && ARang-- == 0) return static_cast<THtmlInLine*>(Noeud);
    ADD_FAILURE() << "Pas de noeud de ce genre";
    return nullptr;
  }
  // The middle of the node's first rectangle, in document coordinates.
  static QPoint Milieu(const THtmlContent* ANoeud) {
    const TRect R = ANoeud->FRects.front();
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  // The middle of the rectangle where the layout put the word ATexte (a run may be cut in several pieces).
  QPoint Mot(const String& ATexte) const {
    const THtmlInLine* const Texte = Run(ATexte);
    for (size_t I = 0; Texte && I < Texte->FRects.size() && I < Texte->FTextArray.size(); ++I)
      if (Texte->FTextArray[I].contains(ATexte)) return Centre(Texte->FRects[I]);
    ADD_FAILURE() << "Pas de morceau " << ATexte.toStdString();
    return {};
  }
  static QPoint Centre(const TRect& ARect) { return {(ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2}; }

  QWidget* Zone() const { return Visionneuse->Zone(); }
  void Bouger(QPoint APoint) { EnvoyerSouris(Zone(), QEvent::MouseMove, APoint, Qt::NoButton); }
  void Glisser(QPoint ADepart, QPoint AArrivee) {
    EnvoyerSouris(Zone(), QEvent::MouseButtonPress, ADepart);
    EnvoyerSouris(Zone(), QEvent::MouseMove, AArrivee);
    EnvoyerSouris(Zone(), QEvent::MouseButtonRelease, AArrivee);
  }
  void Cliquer(QPoint APoint) { CliquerEn(Zone(), APoint); }

  TZvHTMLViewer* Visionneuse = nullptr;
  QStringList Ouverts;
};
