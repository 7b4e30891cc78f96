// Painting a skinned form of 200 controls (captioned panels, title panels, labels, push buttons and flat
// image buttons, 40 of each in a grid) into a picture, against the same rectangles, texts and glyphs drawn
// with QPainter alone in the same run (objective: within 2 times).

#include "ApplicationBanc.h"
#include "RapporteurRatios.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int NombreGenres = 5;
constexpr int ParGenre = 40;
constexpr int Colonnes = 10;
const QSize Cellule(120, 30);
constexpr TypeCodeChar Glyphe = 0xF013;

String Texte(int AI) { return u"Élément %1"_s.arg(AI); }

QRect RectCellule(int AI) {
  return {(AI % Colonnes) * Cellule.width(), (AI / Colonnes) * Cellule.height(), Cellule.width() - 4,
          Cellule.height() - 4};
}

// The form and its controls, kind after kind.
TZvSkinForm* CreerFiche() {
  auto* const Fiche = new TZvSkinForm(nullptr);
  Fiche->SetBounds(0, 0, Colonnes * Cellule.width(), NombreGenres * ParGenre / Colonnes * Cellule.height());
  for (int I = 0; I < NombreGenres * ParGenre; ++I) {
    TControl* Controle = nullptr;
    switch (I / ParGenre) {
    case 0: {
      auto* const Panneau = new TZvSkinPanel(Fiche);
      Panneau->SetParentBackground(false);
      Panneau->SetShowCaption(true);
      Panneau->SetCaption(Texte(I));
      Controle = Panneau;
      break;
    }
    case 1: {
      auto* const Titre = new TZvPanelTitre(Fiche);
      Titre->SetCaption(Texte(I));
      Controle = Titre;
      break;
    }
    case 2: {
      auto* const Libelle = new TZvLabel(Fiche);
      Libelle->SetCaption(Texte(I));
      Controle = Libelle;
      break;
    }
    case 3: {
      auto* const Bouton = new TZvButton(Fiche);
      Bouton->SetCaption(Texte(I));
      Controle = Bouton;
      break;
    }
    default: {
      auto* const Bouton = new TZvFlatBoutonImage(Fiche);
      Bouton->SetPelmFontGlyphe(Glyphe, clNone);
      Controle = Bouton;
      break;
    }
    }
    Controle->SetParent(Fiche);
    const QRect R = RectCellule(I);
    Controle->SetBounds(R.left(), R.top(), R.width(), R.height());
  }
  return Fiche;
}

void PeindreFiche(benchmark::State& AEtat) {
  TZvSkinForm* const Fiche = CreerFiche();
  Fiche->Show();
  QApplication::processEvents();
  QImage Image(Fiche->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : AEtat)
    Fiche->render(&Image);
  Fiche->Free();
  AEtat.SetItemsProcessed(AEtat.iterations() * NombreGenres * ParGenre);
}

// The same cells: a filled rectangle for every control, its text, a frame for the buttons, the glyph.
void PeindreQPainter(benchmark::State& AEtat) {
  QImage Image(Colonnes * Cellule.width(), NombreGenres * ParGenre / Colonnes * Cellule.height(),
               QImage::Format_ARGB32_Premultiplied);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  const QFont Texte8 = Police.VersQFont();
  QFont Icones(NomPolicePelmFont);
  Icones.setPixelSize(16);
  for (auto _ : AEtat) {
    QPainter Peintre(&Image);
    Peintre.fillRect(Image.rect(), QColor(0xF8, 0xF8, 0xF8));
    for (int I = 0; I < NombreGenres * ParGenre; ++I) {
      const QRect R = RectCellule(I);
      const int Genre = I / ParGenre;
      Peintre.fillRect(R, Genre == 1 ? QColor(0xD9, 0xDB, 0xDC) : QColor(0xF8, 0xF8, 0xF8));
      if (Genre == 3) {
        Peintre.setPen(QColor(0x6B, 0x6E, 0x77));
        Peintre.drawRect(R.adjusted(0, 0, -1, -1));
      }
      if (Genre == 4) {
        Peintre.setFont(Icones);
        Peintre.drawText(R, Qt::AlignCenter, QString(QChar(char16_t(Glyphe))));
        continue;
      }
      Peintre.setFont(Texte8);
      Peintre.setPen(QColor(0x4B, 0x4B, 0x4B));
      Peintre.drawText(R.adjusted(2, 0, -2, 0), (Genre == 2 ? Qt::AlignLeft : Qt::AlignCenter) | Qt::AlignVCenter,
                       Texte(I));
    }
  }
  AEtat.SetItemsProcessed(AEtat.iterations() * NombreGenres * ParGenre);
}

// The offscreen platform's screen is 800 × 600: a form wider than its screen shrinks to it and shows a
// scroll bar, and would paint a third of its controls less and a scroll bar more than the QPainter side.
// A screen that holds the form, unless the environment names another platform.
void PreparerEcranAssezGrand(const QTemporaryDir& ADossier) {
  const QByteArray Plateforme = qgetenv("QT_QPA_PLATFORM");
  if (!Plateforme.isEmpty() && Plateforme != "offscreen") return;
  const QString Chemin = ADossier.filePath(u"ecran.json"_s);
  QFile Fichier(Chemin);
  if (!ADossier.isValid() || !Fichier.open(QIODevice::WriteOnly)) return;
  Fichier.write(R"({"screens": [{"name": "Banc", "x": 0, "y": 0, "width": 1920, "height": 1200,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  Fichier.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(Chemin));
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir Dossier;
  PreparerEcranAssezGrand(Dossier);
  const TApplicationBanc Application(argc, argv);
  ChargerPolicePelmFont();
  // Repeated, the best of each kept: the machine's load weighs less on the ratio.
  benchmark::RegisterBenchmark("BM_FicheHabillee", PeindreFiche)->Unit(benchmark::kMillisecond)->Repetitions(5);
  benchmark::RegisterBenchmark("BM_QPainter", PeindreQPainter)->Unit(benchmark::kMillisecond)->Repetitions(5);
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    const double Fiche = ARapporteur.Temps(u"BM_FicheHabillee/repeats:5"_s);
    const double Direct = ARapporteur.Temps(u"BM_QPainter/repeats:5"_s);
    if (Fiche <= 0 || Direct <= 0) return;
    std::printf("\nFiche habillée de %d contrôles peinte dans une image : %.3f ms, en QPainter seul %.3f ms, rapport "
                "%.2f (objectif : <= 2)\n",
                NombreGenres * ParGenre, Fiche, Direct, Fiche / Direct);
  });
}
