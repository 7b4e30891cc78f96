#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "objets/options/OptionsLibrairies.h"

#include "support/SaisieEssai.h"

#include "support/VisionneuseEssai.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

String Paragraphes(Integer ANombre) {
  String Source;
  for (Integer I = 0; I < ANombre; ++I)
    Source += u"<p>Ligne %1</p>"_s.arg(I);
  return Source;
}

// The option "debug" set for the test's time.
class TOptionDebug {
public:
  explicit TOptionDebug(bool AValeur) : FAvant(OptionsLibrairies().debug) { OptionsLibrairies().debug = AValeur; }
  ~TOptionDebug() { OptionsLibrairies().debug = FAvant; }

private:
  bool FAvant;
};

}  // namespace

using ZvHTMLViewer = TEssaiVisionneuse;

// Without nodes the viewer shows its colour only; a short text with an automatic size gives the document's
// own size, a long one the maximum height and a scroll bar.
TEST_F(ZvHTMLViewer, TailleAutomatique) {
  EXPECT_FALSE(Visionneuse->AffecterHTML(String()));
  EXPECT_FALSE(Visionneuse->BarreVerticaleVisible());
  Visionneuse->SetTailleAuto(550, 400);
  Visionneuse->AffecterHTML(String());
  EXPECT_EQ(Visionneuse->Height(), 200);

  TRect Court;
  Visionneuse->AffecterHTML(u"<p>Bonjour</p>"_s);
  Visionneuse->CalculerRectDocument(Court, 550 + Visionneuse->LargeurBarreVerticale());
  Visionneuse->AffecterHTML(u"<p>Bonjour</p>"_s);
  EXPECT_EQ(Visionneuse->Width(), Court.Right + Visionneuse->LargeurBarreVerticale());
  EXPECT_EQ(Visionneuse->Height(), Court.Bottom);
  EXPECT_FALSE(Visionneuse->BarreVerticaleVisible());

  Visionneuse->AffecterHTML(Paragraphes(80));
  EXPECT_EQ(Visionneuse->Height(), 400);
  EXPECT_TRUE(Visionneuse->BarreVerticaleVisible());
  EXPECT_GT(Visionneuse->Zone()->Height(), 400);
}

// A tall document scrolls unless AutoScroll is off, where it is cut at the client height; RemoveScroll
// reserves no width for a bar.
TEST_F(ZvHTMLViewer, DefilementEtCoupure) {
  struct Cas {
    bool AutoScroll, RemoveScroll, Barre;
  };
  for (const auto [AutoScroll, RemoveScroll, Barre] :
       {Cas{true, false, true}, Cas{false, false, false}, Cas{true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << AutoScroll << RemoveScroll);
    Visionneuse->SetAutoScroll(AutoScroll);
    Visionneuse->SetRemoveScroll(RemoveScroll);
    Visionneuse->AffecterHTML(Paragraphes(60));
    EXPECT_EQ(Visionneuse->BarreVerticaleVisible(), Barre);
    EXPECT_EQ(Visionneuse->Zone()->Height() > 200, Barre);
    EXPECT_EQ(Visionneuse->Zone()->Width(), 300 - (RemoveScroll ? 0 : Visionneuse->LargeurBarreVerticale()));
    EXPECT_EQ(Visionneuse->Height(), 200);
  }
}

// A wheel step towards the user moves down by the line step, away from the user back up; the keys move by a
// page, to the end and to the top; the zone follows, so that its points stay document points.
TEST_F(ZvHTMLViewer, MoletteEtTouches) {
  Visionneuse->AffecterHTML(Paragraphes(60));
  const auto Tourner = [this](Integer ACran) { return Visionneuse->DoMouseWheel({}, 120 * ACran, {10, 10}); };
  EXPECT_TRUE(Tourner(-1));
  const Integer Pas = Visionneuse->PositionDefilement();
  EXPECT_GT(Pas, 0);
  EXPECT_EQ(Visionneuse->Zone()->Top(), -Pas);
  Tourner(-1);
  EXPECT_EQ(Visionneuse->PositionDefilement(), 2 * Pas);
  Tourner(1);
  EXPECT_EQ(Visionneuse->PositionDefilement(), Pas);

  struct Cas {
    Word Touche;
    Integer Attendu;
  };
  const Integer Fin = Visionneuse->Zone()->Height() - Visionneuse->ClientHeight();
  for (const auto [Touche, Attendu] :
       {Cas{VK_HOME, 0}, Cas{VK_NEXT, 200}, Cas{VK_PRIOR, 0}, Cas{VK_END, Fin}, Cas{VK_UP, Fin - 10}}) {
    Word Cle = Touche;
    Visionneuse->KeyDown(Cle, {});
    EXPECT_EQ(Cle, 0);
    EXPECT_EQ(Visionneuse->PositionDefilement(), Attendu) << Touche;
  }
}

// Ctrl and the wheel: halving down to 0.25, then by one up to 4, with their labels (in the user's decimal
// notation); the layout follows 500 ms later.
TEST_F(ZvHTMLViewer, Zoom) {
  Visionneuse->AffecterHTML(Paragraphes(60));
  struct Cas {
    Integer Cran;
    double Zoom;
    const char16_t* Etiquette;
  };
  const auto Tourner = [this](Integer ACran) {
    Visionneuse->DoMouseWheel({TShiftStateItem::ssCtrl}, 120 * ACran, {10, 10});
  };
  for (const auto [Cran, Zoom, Etiquette] :
       {Cas{-1, 0.5, u"X 0,50"}, Cas{-1, 0.25, u"X 0,25"}, Cas{1, 0.5, u"X 0,50"}, Cas{1, 1, u"X 1"}, Cas{1, 2, u"X 2"},
        Cas{1, 3, u"X 3"}, Cas{1, 4, u"X 4"}, Cas{-1, 3, u"X 3"}, Cas{-1, 2, u"X 2"}, Cas{-1, 1, u"X 1"}}) {
    Tourner(Cran);
    EXPECT_DOUBLE_EQ(Visionneuse->Document().ZoomFactor, Zoom);
    EXPECT_EQ(Visionneuse->EtiquetteZoom(), String::fromUtf16(Etiquette));
    EXPECT_TRUE(Visionneuse->MinuterieActive(TZvCustomHTMLViewer::tmZoom));
  }

  // RemoveScroll: the wheel zooms only for a developer.
  Visionneuse->SetRemoveScroll(true);
  Visionneuse->Rafraichir();
  {
    TOptionDebug Debug(false);
    EXPECT_FALSE(Visionneuse->DoMouseWheel({TShiftStateItem::ssCtrl}, -120, {10, 10}));
    EXPECT_DOUBLE_EQ(Visionneuse->Document().ZoomFactor, 1);
  }
  TOptionDebug Debug(true);
  EXPECT_TRUE(Visionneuse->DoMouseWheel({TShiftStateItem::ssCtrl}, -120, {10, 10}));
  EXPECT_DOUBLE_EQ(Visionneuse->Document().ZoomFactor, 0.5);
  Word Cle = u'0';
  Visionneuse->KeyDown(Cle, {TShiftStateItem::ssCtrl});
  EXPECT_DOUBLE_EQ(Visionneuse->Document().ZoomFactor, 1);
}

// A release within the double-click distance of the press opens the link, unless OnBeforeBrowse refuses it
// (it receives the "a" node); farther away it is a drag and opens nothing. Only the allowed schemes open.
TEST_F(ZvHTMLViewer, DistanceDeRelachementDesLiens) {
  const Integer D = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  struct Cas {
    const char16_t* Url;
    Integer Decalage;
    bool Refuse, Ouvert;
  };
  for (const auto [Url, Decalage, Refuse, Ouvert] :
       {Cas{u"https://exemple.org/a", 0, false, true}, Cas{u"https://exemple.org/a", D, false, true},
        Cas{u"https://exemple.org/a", D + 1, false, false}, Cas{u"https://exemple.org/a", 0, true, false},
        Cas{u"file:///etc/passwd", 0, false, false}, Cas{u"javascript:alert(1)", 0, false, false}}) {
    SCOPED_TRACE(::testing::Message() << Decalage << Refuse);
    Ouverts.clear();
    THtmlContent* Recu = nullptr;
    Visionneuse->OnBeforeBrowse = [&, Refuse](TZvCustomHTMLViewer*, THtmlContent* AHC, bool& AExecute) {
      Recu = AHC;
      AExecute = !Refuse;
    };
    Visionneuse->AffecterHTML(u"<p><a href=\"%1\">un lien assez long pour glisser</a></p>"_s.arg(Url));
    const QPoint Depart = Milieu(Run(u"lien"_s));
    Bouger(Depart);
    EXPECT_NE(Visionneuse->LienSurvole(), nullptr);
    EnvoyerSouris(Zone(), QEvent::MouseButtonPress, Depart);
    EnvoyerSouris(Zone(), QEvent::MouseButtonRelease, Depart + QPoint(Decalage, 0));
    EXPECT_EQ(Ouverts.size(), Ouvert ? 1 : 0);
    if (Decalage == 0) {
      EXPECT_EQ(Recu->TypeToString(), u"a");
    }
  }
}

// The mouse over nodes with "onmouseover": the effect tints the node's zone; moving straight to another such
// node while an effect shows clears it without handing out the second node's event; leaving hands out the
// pending "onmouseout".
TEST_F(ZvHTMLViewer, EffetsDeSurvol) {
  QStringList Evenements;
  Visionneuse->NodeOnMouseOver = [&](TZvCustomHTMLViewer*, TShiftState, const String& AProcId, THtmlContent*,
                                     TypeNodeOverEffect& AEffet) {
    Evenements << u"sur:"_s + AProcId;
    AEffet = {TypeNodeOverEffectItem::noeSelection};
  };
  Visionneuse->NodeOnMouseOut = [&](TZvCustomHTMLViewer*, TShiftState, const String& AProcId, THtmlContent*) {
    Evenements << u"hors:"_s + AProcId;
  };
  Visionneuse->NodeOnMouseClick = [&](TZvCustomHTMLViewer*, TShiftState, const String& AProcId, THtmlContent*) {
    Evenements << u"clic:"_s + AProcId;
  };
  Visionneuse->AffecterHTML(uR"(<div onmouseover="a" onmouseout="sa" onclick="ca">Premier bloc</div>)"
                            uR"(<div onmouseover="b" onmouseout="sb">Second bloc</div><p>Rien ici</p>)"_s);
  const QPoint Premier = Milieu(Run(u"Premier"_s));
  const TRect Bloc = Run(u"Premier"_s)->Parent()->ZoneRect();
  const QPoint Fond(Bloc.Right - 3, (Bloc.Top + Bloc.Bottom) / 2);
  const QImage Avant = Zone()->grab().toImage();
  Bouger(Premier);
  EXPECT_EQ(Evenements, QStringList{u"sur:a"_s});
  EXPECT_EQ(Visionneuse->EffetSurvol(), TypeNodeOverEffect{TypeNodeOverEffectItem::noeSelection});
  EXPECT_NE(Zone()->grab().toImage().pixel(Fond), Avant.pixel(Fond));

  Bouger(Milieu(Run(u"Second"_s)));
  EXPECT_EQ(Evenements, (QStringList{u"sur:a"_s, u"hors:sa"_s}));
  EXPECT_TRUE(Visionneuse->EffetSurvol().EstVide());

  Bouger(Milieu(Run(u"Rien"_s)));
  EXPECT_EQ(Evenements.last(), u"hors:sb"_s);
  Cliquer(Premier);
  EXPECT_EQ(Evenements.last(), u"clic:ca"_s);
}

// The hint is the title of the last node at the point that has one; OnHint sees every node there.
TEST_F(ZvHTMLViewer, Bulles) {
  Visionneuse->AffecterHTML(uR"(<div title="Extérieur"><span title="Intérieur">mot</span> autre</div>)"_s);
  const QPoint Mot = Milieu(Run(u"mot"_s));
  EXPECT_EQ(Visionneuse->BulleEn(Mot.x(), Mot.y()), u"Intérieur");
  const QPoint Autre = Milieu(Run(u"autre"_s));
  EXPECT_EQ(Visionneuse->BulleEn(Autre.x(), Autre.y()), u"Extérieur");
  size_t Vus = 0;
  Visionneuse->OnHint = [&](TZvCustomHTMLViewer*, const std::vector<THtmlContent*>& ANoeuds, String& AHint) {
    Vus = ANoeuds.size();
    AHint = u"changée"_s;
  };
  EXPECT_EQ(Visionneuse->BulleEn(Mot.x(), Mot.y()), u"changée");
  EXPECT_GE(Vus, 3U);
}

// A resize lays out again 50 ms later, once a first layout has completed; appending lays out and scrolls to
// the bottom.
TEST_F(ZvHTMLViewer, MisesEnPageDifferees) {
  Visionneuse->SetBounds(0, 0, 300, 200);
  EXPECT_FALSE(Visionneuse->MinuterieActive(TZvCustomHTMLViewer::tmMiseEnPage));
  Visionneuse->AffecterHTML(Paragraphes(10));
  Visionneuse->SetBounds(0, 0, 250, 200);
  EXPECT_TRUE(Visionneuse->MinuterieActive(TZvCustomHTMLViewer::tmMiseEnPage));

  Visionneuse->AffecterHTML(Paragraphes(3));
  EXPECT_TRUE(Visionneuse->AjouterHTML(Paragraphes(60)));
  EXPECT_TRUE(Visionneuse->MinuterieActive(TZvCustomHTMLViewer::tmAjout));
  Visionneuse->MettreEnPage(1);
  EXPECT_EQ(Visionneuse->PositionDefilement(), Visionneuse->Zone()->Height() - Visionneuse->ClientHeight());
}

// The text of a table's cells is painted as any other text: the viewer shows what the document draws.
TEST_F(TEssaiVisionneuse, CellulesDeTableauPeintes) {
  FFiche->Show();
  Visionneuse->AffecterHTML(u"<p>avant</p><table><tr><td>WWWWWW</td><td>MMMMMM</td></tr></table><p>après</p>"_s);
  const QImage Image = Zone()->grab().toImage();
  for (const String& Mot : {u"avant"_s, u"WWWWWW"_s, u"MMMMMM"_s}) {
    const THtmlInLine* const Texte = Run(Mot);
    ASSERT_NE(Texte, nullptr);
    ASSERT_FALSE(Texte->FRects.empty());
    const TRect R = Texte->FRects.front();
    Integer Sombres = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (qGray(Image.pixel(X, Y)) < 128) ++Sombres;
    EXPECT_GT(Sombres, 10) << Mot.toStdString();
  }
}

// Lists four and five deep mark their items with a dash and an arrow, black on white: the dash a gap wide at the
// line's middle, ending at the marker end; the arrow half the line high, from half the height of "M" left of the
// marker end, a quarter line below the item's top.
TEST_F(TEssaiVisionneuse, TiretEtFlecheDesListes) {
  FFiche->Show();
  Visionneuse->SetColor(clYellow);
  Visionneuse->AffecterHTML(
      u"<ul><li>a<ul><li>b<ul><li>c<ul><li>Quatre<ul><li>Cinq</li></ul></li></ul></li></ul></li></ul></li></ul>"_s);
  const QImage Image = Zone()->grab().toImage();
  const auto Noir = [&](Integer AX, Integer AY) { return qGray(Image.pixel(AX, AY)) < 64; };
  const Integer M = Visionneuse->Document().FDefaultCharHeight;
  const Integer Ecart = (M / 3) | 1;

  const TRect Quatre = Run(u"Quatre"_s)->FRects.front();
  const Integer FinTiret = Quatre.Left - Ecart;
  const Integer Milieu = Quatre.Top + Quatre.Height() / 2;
  for (Integer X = FinTiret - Ecart; X < FinTiret; ++X) {
    EXPECT_TRUE(Noir(X, Milieu)) << X;
    EXPECT_FALSE(Noir(X, Milieu - 2)) << X;
  }
  EXPECT_FALSE(Noir(FinTiret - Ecart - 2, Milieu));

  const TRect Cinq = Run(u"Cinq"_s)->FRects.front();
  const Integer Hauteur = Cinq.Height();
  const TRect Fleche = Rect(Cinq.Left - Ecart - M / 2, Cinq.Top + Hauteur / 4,
                            Cinq.Left - Ecart - M / 2 + Hauteur / 2 + 2, Cinq.Top + Hauteur / 4 + Hauteur / 2 + 2);
  Integer Noirs = 0, Blancs = 0, NoirsDehors = 0;
  for (Integer Y = Cinq.Top; Y < Cinq.Bottom; ++Y)
    for (Integer X = Cinq.Left - 3 * Ecart - M; X < Cinq.Left; ++X) {
      const bool Dedans = X >= Fleche.Left && X < Fleche.Right && Y >= Fleche.Top && Y < Fleche.Bottom;
      if (Noir(X, Y)) ++(Dedans ? Noirs : NoirsDehors);
      if (Dedans && (Image.pixel(X, Y) & 0xFFFFFF) == 0xFFFFFFu) ++Blancs;
    }
  EXPECT_GT(Noirs, 0);
  EXPECT_GT(Blancs, 0);
  EXPECT_EQ(NoirsDehors, 0);
}

// A bullet is centred on its item's first line, whatever font the item ends with.
TEST_F(TEssaiVisionneuse, PuceSurLaPremiereLigne) {
  FFiche->Show();
  Visionneuse->SetColor(clYellow);
  Visionneuse->AffecterHTML(
      u"<ul><li><span style=\"font-size: 24pt\">Grand</span><br><span style=\"font-size: 8pt\">petit</span></li>"
      u"<li><span style=\"font-size: 8pt\">menu</span><br><span style=\"font-size: 24pt\">Enorme</span></li></ul>"_s);
  const QImage Image = Zone()->grab().toImage();
  const Integer Ecart = (Visionneuse->Document().FDefaultCharHeight / 3) | 1;
  for (const String& Premier : {u"Grand"_s, u"menu"_s}) {
    SCOPED_TRACE(Premier.toStdString());
    const TRect Ligne = Run(Premier)->FRects.front();
    const Integer X = Ligne.Left - Ecart - Ecart / 2;
    Integer Haut = -1, Bas = -1;
    for (Integer Y = Ligne.Top; Y < Ligne.Bottom; ++Y)
      if ((Image.pixel(X, Y) & 0xFFFFFF) != 0xFFFF00u) {
        if (Haut < 0) Haut = Y;
        Bas = Y;
      }
    ASSERT_GE(Haut, 0);
    EXPECT_NEAR((Haut + Bas + 1) / 2.0, (Ligne.Top + Ligne.Bottom) / 2.0, 1);
  }
}
