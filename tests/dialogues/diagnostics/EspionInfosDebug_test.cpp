#include "dialogues/diagnostics/EspionInfosDebug.h"

#include "vcl/controles/ExtCtrls.h"

#include "support/DossierTemporaire.h"
#include "support/FicheEssai.h"

#include <QDir>
#include <QFile>

namespace {

void Ecrire(const QString& AChemin, const QString& ATexte) {
  QFile Fichier(AChemin);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  Fichier.write(ATexte.toUtf8());
}

// The captions of a menu's items, sub-items indented below their parent.
QStringList Arbre(const TMenuItem& AMenu, const QString& ARetrait = QString()) {
  QStringList Lignes;
  for (Integer I = 0; I < AMenu.Count(); ++I) {
    Lignes.append(ARetrait + AMenu.Items(I)->GetCaption());
    Lignes += Arbre(*AMenu.Items(I), ARetrait + u"  "_s);
  }
  return Lignes;
}

}  // namespace

TEST(EspionInfosDebug, Efficacite) {
  const struct {
    Integer Visibles;
    Integer Invisibles;
    String Attendu;
  } Cas[] = {
      {1, 3, u"<span style=\"font-weight: bold; background-color: red; color: white;\">25%</span>"_s},
      {2, 3, u"<span style=\"font-weight: bold; background-color: orange; color: white;\">40%</span>"_s},
      {1, 1, u"50%"_s},
      {0, 0, u"."_s},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(FormaterEfficacite(LCas.Visibles, LCas.Invisibles), LCas.Attendu) << LCas.Visibles;
}

// The controls below the form, itself excluded, per class; one inside a hidden parent counts as hidden; a
// count of 0 is left empty.
class TEssaiEfficience : public TEssaiSurFiche {};

TEST_F(TEssaiEfficience, TableauParClasse) {
  EXPECT_EQ(TableauEfficience(FFiche.Get()), String());
  TPanel* const Cache = Creer<TPanel>();
  Cache->SetVisible(false);
  auto* const Dedans = new TPanel(FFiche.Get());
  Dedans->SetParent(Cache);
  FFiche->Show();
  EXPECT_EQ(TableauEfficience(FFiche.Get()),
            u"<table border=\"1\" style=\"text-align: center;\"><tr><th>CLASS</th><th>VISIBLE</th><th>INVISIBLE</th>"
            u"<th>EFFICACITE</th></tr><tr><td style=\"text-align: left;\">TPanel</td><td></td><td>2</td><td>"
            u"<span style=\"font-weight: bold; background-color: red; color: white;\">0%</span></td></tr>"
            u"<tr><th>1</th><th>0</th><th>2</th><th>"
            u"<span style=\"font-weight: bold; background-color: red; color: white;\">0%</span></th></tr></table>"_s);
}

// Files before any comment line go under "// Pas de commentaires"; each group and the submenu count their
// files; a file item opens its own path.
TEST(EspionInfosDebug, MenuDesDependances) {
  TMenuItem* const Menu = new TMenuItem(nullptr);
  QStringList Ouverts;
  RemplirMenuDependances(*Menu, {u"/src/a.h"_s, u"// outils"_s, u"/src/b.h"_s, u"/src/c.h"_s}, u"Interface"_s,
                         [&Ouverts](const String& AChemin) { Ouverts.append(AChemin); });
  EXPECT_EQ(Arbre(*Menu), (QStringList{u"Interface (3)"_s, u"  // Pas de commentaires (1)"_s, u"    /src/a.h"_s,
                                       u"  // outils (2)"_s, u"    /src/b.h"_s, u"    /src/c.h"_s}));
  Menu->Items(0)->Items(1)->Items(1)->Click();
  EXPECT_EQ(Ouverts, QStringList{u"/src/c.h"_s});
  Menu->Free();
}

// The file declaring the class's constructor opens; another class, a missing file or a platform folder do not.
class TEssaiConstructeur : public TEssaiDossierTemporaire {};

TEST_F(TEssaiConstructeur, OuvertureDuConstructeur) {
  QDir().mkpath(Chemin(u"vcl"_s));
  const QString Source = Chemin(u"Fiche.cpp"_s);
  const QString Plateforme = Chemin(u"vcl/Fiche.cpp"_s);
  for (const QString& Fichier : {Source, Plateforme})
    Ecrire(Fichier, u"#include \"Fiche.h\"\n\nTFiche::TFiche(TComponent* AOwner) {}\n"_s);
  const struct {
    QString Chemin;
    String Classe;
    bool Ouvert;
  } Cas[] = {
      {Source, u"TFiche"_s, true},
      {Source, u"TAutre"_s, false},
      {Chemin(u"Absent.cpp"_s), u"TFiche"_s, false},
      {Plateforme, u"TFiche"_s, false},
  };
  for (const auto& LCas : Cas) {
    QStringList Ouverts;
    EXPECT_EQ(OuvrirSiConstructeur(LCas.Chemin, LCas.Classe, [&](const String& AChemin) { Ouverts.append(AChemin); }),
              LCas.Ouvert)
        << LCas.Chemin.toStdString();
    EXPECT_EQ(Ouverts, LCas.Ouvert ? QStringList{LCas.Chemin} : QStringList());
  }
}
