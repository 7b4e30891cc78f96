#pragma once
// For the tests of the spelling windows: the Hunspell checker in a private data folder, French of France
// preferred, whose "default.dic" holds "monmot" under a "#LID" header; the application's clock driven by the
// test; messages noted instead of shown; a form 400 × 300 shown.

#include "application/orthographe/ZvMSNorvikSpellChecker.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/traduction/LanguesPreferees.h"
#include "vcl/formes/Forms.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"

#include <QFile>

#include <optional>

inline Int64 GHorlogeOrthographe = 0;

class TEssaiOrthographe : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FEnvironnement.emplace();
    FDonnees.emplace("XDG_DATA_HOME", QFile::encodeName(FEnvironnement->Chemin(u"donnees"_s)));
    DefinirLanguesPrefereesThread({0x040C});
    QDir().mkpath(DossierOrthographe() + u"fr-FR"_s);
    QFile Fichier(CheminDictionnaire());
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write("#LID 1036\nmonmot\n");
    Fichier.close();
    TSpellNorvik::Init(IRef<INorvikSpellChecker>(Creer<TMSNorvikSpellChecker>()));
    GHorlogeOrthographe = 1000;
    THorlogeApplication::Definir([] { return GHorlogeOrthographe; });
    FMessages.emplace();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 300);
  }
  void TearDown() override {
    FFiche = nullptr;
    FMessages.reset();
    THorlogeApplication::Definir(nullptr);
    TSpellNorvik::SetNil();
    DefinirLanguesPrefereesThread({});
    FDonnees.reset();
    FEnvironnement.reset();
    TEssaiBoucleApplication::TearDown();
  }
  static String CheminDictionnaire() { return DossierOrthographe() + u"fr-FR/default.dic"_s; }
  static QByteArray LireDictionnaire() {
    QFile Fichier(CheminDictionnaire());
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }

  std::optional<TEnvironnementPrive> FEnvironnement;
  std::optional<TVariableEnvironnement> FDonnees;
  std::optional<TJournalMessages> FMessages;
  TPossede<TForm> FFiche;
};
