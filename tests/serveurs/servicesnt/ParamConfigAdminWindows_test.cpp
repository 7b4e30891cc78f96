#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include "support/Leve.h"

TEST(ParamConfigAdminWindows, DemandeVide) {
  EXPECT_EQ(EncoderParamConfigAdminWindows({}), u"CAW3;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;;;;"_s);
}

// Separators and escapes inside fields, and lists inside a field, come back as they went.
TEST(ParamConfigAdminWindows, AllerRetour) {
  TypeParamConfigAdminWindows Demande;
  Demande.ModeSilencieux = true;
  Demande.Affichages = {TypeAffichageConfigAdminWindows::cawServices};
  Demande.Titre = u"A;B\\C"_s;
  Demande.DossierConfig = u"/var/lib/norvik/Commun"_s;
  Demande.ServiceWindows.Action = TypeGenreActionServiceWindows::GASW_CreationDemarrage;
  Demande.ServiceWindows.Definition = {u"RelaisKIV20260Service1F"_s,
                                       u"Relais \"x\""_s,
                                       u"d"_s,
                                       u"/opt/norvik/relais"_s,
                                       {u"-Serveur"_s, u"{a;b}"_s, String()}};
  Demande.ServiceWindows.Definition.Dependances = {u"X"_s, u"Y;Z"_s};
  const String Texte = EncoderParamConfigAdminWindows(Demande);
  EXPECT_TRUE(Texte.startsWith(u"CAW3;-1;0;02;A\\;B\\\\C;"_s)) << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(uR"(;/opt/norvik/relais;-Serveur "{a\;b}" "";;)"_s)) << Texte.toStdString();
  EXPECT_TRUE(Texte.endsWith(u";X\\;Y\\\\\\;Z\\;;"_s)) << Texte.toStdString();
  const TypeParamConfigAdminWindows Lue = DecoderParamConfigAdminWindows(Texte);
  EXPECT_TRUE(Lue.ModeSilencieux);
  EXPECT_FALSE(Lue.SansMessageReussite);
  EXPECT_EQ(Lue.Affichages, Demande.Affichages);
  EXPECT_EQ(Lue.Titre, Demande.Titre);
  EXPECT_EQ(Lue.DossierConfig, Demande.DossierConfig);
  EXPECT_EQ(Lue.ServiceWindows.Action, Demande.ServiceWindows.Action);
  EXPECT_EQ(Lue.ServiceWindows.Definition.Nom, Demande.ServiceWindows.Definition.Nom);
  EXPECT_EQ(Lue.ServiceWindows.Definition.Titre, Demande.ServiceWindows.Definition.Titre);
  EXPECT_EQ(Lue.ServiceWindows.Definition.Arguments, Demande.ServiceWindows.Definition.Arguments);
  EXPECT_EQ(Lue.ServiceWindows.Definition.Dependances, Demande.ServiceWindows.Definition.Dependances);
}

// The arguments cross as one command line, the field escaped once: "-svc" and "x;y" give -svc "x\;y". Every
// argument comes back as it went, and a command line written by another program reads as Windows reads it.
TEST(ParamConfigAdminWindows, LigneDeCommande) {
  TypeParamConfigAdminWindows Demande;
  Demande.ServiceWindows.Definition.Arguments = {u"-svc"_s, u"x;y"_s};
  EXPECT_EQ(EncoderParamConfigAdminWindows(Demande), uR"(CAW3;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;-svc "x\;y";;;)"_s);
  const QStringList Arguments[] = {
      {},
      {u"-Serveur"_s, u"{6F2F6C1E-85CF}"_s, uR"(C:\Kiv\)"_s},
      {String(), u"a b"_s, u"a\tb"_s, uR"(dit "oui")"_s, uR"(a\"b)"_s, uR"(fin\)"_s, uR"(fin \\)"_s, u"é;è"_s},
  };
  for (const QStringList& LArguments : Arguments) {
    Demande.ServiceWindows.Definition.Arguments = LArguments;
    EXPECT_EQ(
        DecoderParamConfigAdminWindows(EncoderParamConfigAdminWindows(Demande)).ServiceWindows.Definition.Arguments,
        LArguments)
        << LArguments.join(u'|').toStdString();
  }
  const std::pair<String, QStringList> Lignes[] = {
      {u"-svc \"x;y\"  -a\tb"_s, {u"-svc"_s, u"x;y"_s, u"-a"_s, u"b"_s}},
      {uR"("a\\\"b c" d\\e "" x""y e\\"f g")"_s, {uR"(a\"b c)"_s, uR"(d\\e)"_s, String(), u"xy"_s, uR"(e\f g)"_s}},
  };
  for (const auto& [Ligne, Attendus] : Lignes) {
    QStringList Champs = EncoderParamConfigAdminWindows({}).split(u';');
    Champs[17] = String(Ligne).replace(u'\\', uR"(\\)"_s).replace(u';', uR"(\;)"_s);
    EXPECT_EQ(DecoderParamConfigAdminWindows(Champs.join(u';')).ServiceWindows.Definition.Arguments, Attendus)
        << Ligne.toStdString();
  }
}

TEST(ParamConfigAdminWindows, Lecture) {
  const String Vide = u"CAW3;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;;;;"_s;
  const auto Avec = [&](int AChamp, const String& AValeur) {
    QStringList Champs = Vide.split(u';');
    Champs[AChamp] = AValeur;
    return Champs.join(u';');
  };
  using enum TypeAffichageConfigAdminWindows;
  EXPECT_EQ(DecoderParamConfigAdminWindows(Avec(3, u"3"_s)).Affichages,
            (TypeAffichagesConfigAdminWindows{cawServeurHttp, cawServices}));
  EXPECT_EQ(DecoderParamConfigAdminWindows(Avec(3, u"03"_s)).Affichages,
            (TypeAffichagesConfigAdminWindows{cawServeurHttp, cawServices}));
  EXPECT_TRUE(DecoderParamConfigAdminWindows(Avec(1, u"True"_s)).ModeSilencieux);
  EXPECT_TRUE(DecoderParamConfigAdminWindows(Avec(1, u"7"_s)).ModeSilencieux);
  EXPECT_EQ(DecoderParamConfigAdminWindows(Avec(11, u"gasw_arret"_s)).ServiceWindows.Action,
            TypeGenreActionServiceWindows::GASW_Arret);
  EXPECT_GT(static_cast<int>(DecoderParamConfigAdminWindows(Avec(11, u"GASW_Autre"_s)).ServiceWindows.Action),
            static_cast<int>(TypeGenreActionServiceWindows::GASW_Arret))
      << "une action inconnue n'en devient aucune connue";
  const String Reencodee = EncoderParamConfigAdminWindows(DecoderParamConfigAdminWindows(Avec(11, u"GASW_Autre"_s)));
  EXPECT_GT(static_cast<int>(DecoderParamConfigAdminWindows(Reencodee).ServiceWindows.Action),
            static_cast<int>(TypeGenreActionServiceWindows::GASW_Arret))
      << "réencodée, elle reste inconnue";

  const std::pair<String, String> Refus[] = {
      {Vide + u"x"_s, u"Chaîne de caractères tronquée"_s},
      {Vide.left(Vide.size() - 1).section(u';', 0, 18) + u';', u"Paramètre incorrect"_s},
      {Vide + u";"_s, u"Paramètre incorrect"_s},
      {u"CAW2"_s + Vide.mid(4), u"Paramètre incorrect"_s},
      {u"CAW3;"_s, u"Paramètre incorrect"_s},
      {Avec(3, u"04"_s), u"Paramètre incorrect"_s},
      {Avec(3, u"zz"_s), u"Paramètre incorrect"_s},
      {Avec(2, u"peut-être"_s), u"« peut-être » n'est pas une valeur booléenne correcte"_s},
  };
  for (const auto& [Texte, Message] : Refus)
    EXPECT_LEVE(DecoderParamConfigAdminWindows(Texte), Exception, Message) << Texte.toStdString();
}
