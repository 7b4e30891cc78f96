/*
 * Checks the one-line text that carries a machine-administration request:
 * EncoderParamConfigAdminWindows writes a TypeParamConfigAdminWindows as a tag and twenty fields,
 * each ended by ';', and DecoderParamConfigAdminWindows reads it back or throws. Texts written by
 * hand pin the layout, and encode-then-decode passes pin what survives the trip. A field can hold
 * a format of its own (a list, a command line, a JSON object), which is built first and then
 * escaped as a whole. Several tests swap a field of the empty request by its index, so those
 * indexes must follow any change of layout.
 */
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include "support/Leve.h"

TEST(ParamConfigAdminWindows, DemandeVide) {
  // Each part is closed by its own ';', so a split on ';' gives indexes 0 to 20 and one empty
  // piece after the last. False is written "0", an empty set of displays "00", and the action goes
  // by its name, not its number.
  EXPECT_EQ(EncoderParamConfigAdminWindows({}), u"CAW4;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;;;;;"_s);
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
  // True is written "-1" and the display cawServices "02". In the title, ';' becomes "\;" and the
  // backslash is doubled, so the reader can tell a separator from a character of the value.
  EXPECT_TRUE(Texte.startsWith(u"CAW4;-1;0;02;A\\;B\\\\C;"_s)) << Texte.toStdString();
  // The arguments are first joined as a command line, where {a;b} gets quotes and the empty string
  // becomes "", without which it would vanish. The ';' is escaped even between quotes, because the
  // split into fields knows nothing of them.
  EXPECT_TRUE(Texte.contains(uR"(;/opt/norvik/relais;-Serveur "{a\;b}" "";;)"_s)) << Texte.toStdString();
  // Dependencies are escaped twice. The list X and "Y;Z" is first written X;Y\;Z; with each item
  // ended by ';', then the field's own escaping gives X\;Y\\\;Z\; and the last two ';' close this
  // field and the empty one after it.
  EXPECT_TRUE(Texte.endsWith(u";X\\;Y\\\\\\;Z\\;;;"_s)) << Texte.toStdString();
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
  EXPECT_EQ(EncoderParamConfigAdminWindows(Demande), uR"(CAW4;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;-svc "x\;y";;;;)"_s);
  // These are the values that quoting can damage: no argument at all, an empty one, blanks,
  // quotes, and backslashes before a quote or at the end. "fin \\" needs quotes for its space, so
  // its two final backslashes must be doubled, or they would be read as one before the closing
  // quote.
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
  // Backslashes are special only before a quote: three and a quote give one backslash and a
  // literal quote, two and a quote give one backslash and open or close a quoted part, while both
  // stay in d\\e. A run of spaces or tabs is one separator; "" alone is an empty argument, but
  // adds nothing inside x""y.
  const std::pair<String, QStringList> Lignes[] = {
      {u"-svc \"x;y\"  -a\tb"_s, {u"-svc"_s, u"x;y"_s, u"-a"_s, u"b"_s}},
      {uR"("a\\\"b c" d\\e "" x""y e\\"f g")"_s, {uR"(a\"b c)"_s, uR"(d\\e)"_s, String(), u"xy"_s, uR"(e\f g)"_s}},
  };
  for (const auto& [Ligne, Attendus] : Lignes) {
    QStringList Champs = EncoderParamConfigAdminWindows({}).split(u';');
    // Index 17 is the command line. Backslashes are doubled before ';' is escaped: in the other
    // order ';' would end up as "\\;", read as a backslash followed by the end of the field.
    Champs[17] = String(Ligne).replace(u'\\', uR"(\\)"_s).replace(u';', uR"(\;)"_s);
    EXPECT_EQ(DecoderParamConfigAdminWindows(Champs.join(u';')).ServiceWindows.Definition.Arguments, Attendus)
        << Ligne.toStdString();
  }
}

TEST(ParamConfigAdminWindows, Lecture) {
  const String Vide = u"CAW4;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;;;;;"_s;
  // Puts a raw value in one field of the empty request. Nothing is escaped here, so the value must
  // hold neither ';' nor a backslash.
  const auto Avec = [&](int AChamp, const String& AValeur) {
    QStringList Champs = Vide.split(u';');
    Champs[AChamp] = AValeur;
    return Champs.join(u';');
  };
  using enum TypeAffichageConfigAdminWindows;
  // The displays are a number with one bit for each member: 3 is 1 (cawServeurHttp) plus 2
  // (cawServices). The leading zero that the encoder writes is optional when reading.
  EXPECT_EQ(DecoderParamConfigAdminWindows(Avec(3, u"3"_s)).Affichages,
            (TypeAffichagesConfigAdminWindows{cawServeurHttp, cawServices}));
  EXPECT_EQ(DecoderParamConfigAdminWindows(Avec(3, u"03"_s)).Affichages,
            (TypeAffichagesConfigAdminWindows{cawServeurHttp, cawServices}));
  // Reading is looser than writing: "True" and a nonzero number such as 7 are accepted as well as
  // "-1".
  EXPECT_TRUE(DecoderParamConfigAdminWindows(Avec(1, u"True"_s)).ModeSilencieux);
  EXPECT_TRUE(DecoderParamConfigAdminWindows(Avec(1, u"7"_s)).ModeSilencieux);
  EXPECT_EQ(DecoderParamConfigAdminWindows(Avec(11, u"gasw_arret"_s)).ServiceWindows.Action,
            TypeGenreActionServiceWindows::GASW_Arret);
  // An unknown name does not throw. It comes back as a value beyond GASW_Arret, not as
  // GASW_Aucune, which would pass for a request without a service operation.
  EXPECT_GT(static_cast<int>(DecoderParamConfigAdminWindows(Avec(11, u"GASW_Autre"_s)).ServiceWindows.Action),
            static_cast<int>(TypeGenreActionServiceWindows::GASW_Arret))
      << "une action inconnue n'en devient aucune connue";
  const String Reencodee = EncoderParamConfigAdminWindows(DecoderParamConfigAdminWindows(Avec(11, u"GASW_Autre"_s)));
  EXPECT_GT(static_cast<int>(DecoderParamConfigAdminWindows(Reencodee).ServiceWindows.Action),
            static_cast<int>(TypeGenreActionServiceWindows::GASW_Arret))
      << "réencodée, elle reste inconnue";

  // A text that does not end with ';' counts as cut short. The next rows break the count, with 20
  // closed parts, then 22, where 21 are needed, and the tag, which is refused with the right count
  // or with one part fewer. A wrong boolean has its own message, which quotes the value.
  const std::pair<String, String> Refus[] = {
      {Vide + u"x"_s, u"Chaîne de caractères tronquée"_s},
      {Vide.left(Vide.size() - 1).section(u';', 0, 19) + u';', u"Paramètre incorrect"_s},
      {Vide + u";"_s, u"Paramètre incorrect"_s},
      {u"CAW2"_s + Vide.mid(4), u"Paramètre incorrect"_s},
      {u"CAW4;"_s, u"Paramètre incorrect"_s},
      {u"CAW3"_s + Vide.mid(4, Vide.size() - 5), u"Paramètre incorrect"_s},
      {Avec(3, u"04"_s), u"Paramètre incorrect"_s},
      {Avec(3, u"zz"_s), u"Paramètre incorrect"_s},
      {Avec(2, u"peut-être"_s), u"« peut-être » n'est pas une valeur booléenne correcte"_s},
  };
  for (const auto& [Texte, Message] : Refus)
    EXPECT_LEVE(DecoderParamConfigAdminWindows(Texte), Exception, Message) << Texte.toStdString();
}

// The proxy settings to copy cross with the request and come back as they went; anything but the settings of a
// copy (keys, types, lengths, the servers' form) is refused as the request is read.
TEST(ParamConfigAdminWindows, ParametresDeProxyACopier) {
  TypeParamConfigAdminWindows Demande;
  Demande.ChangerConfigHttpSysteme = true;
  for (const TypeInfoProxyHttp& Config :
       {TypeInfoProxyHttp{WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http=proxy.lycee.fr:3128;https=[::1]:8443"_s,
                          u"<local>;*.lycee.fr 10.*"_s},
        TypeInfoProxyHttp{WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http://mandataire:80"_s, {}},
        TypeInfoProxyHttp{WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}}}) {
    Demande.ConfigProxySysteme = Config;
    const TypeParamConfigAdminWindows Lue = DecoderParamConfigAdminWindows(EncoderParamConfigAdminWindows(Demande));
    EXPECT_TRUE(Lue.ChangerConfigHttpSysteme);
    EXPECT_EQ(Lue.ConfigProxySysteme, Config) << Config.ServeurProxy.toStdString();
  }
  // ConfigProxySysteme still holds the last settings of the loop, so the empty final field shows
  // that the flag alone decides whether they are written.
  Demande.ChangerConfigHttpSysteme = false;
  EXPECT_TRUE(EncoderParamConfigAdminWindows(Demande).endsWith(u";;;"_s)) << "rien à copier, rien ne passe";

  QStringList Champs = EncoderParamConfigAdminWindows({}).split(u';');
  // Champs is shared by all the calls, so both the copy flag (7) and the JSON (20) are set each
  // time. The JSON is escaped like any field, which lets its own backslashes reach the JSON
  // parser.
  const auto Avec = [&](const QByteArray& AJson, bool ACopie = true) {
    Champs[7] = ACopie ? u"-1"_s : u"0"_s;
    Champs[20] = String::fromUtf8(AJson).replace(u'\\', uR"(\\)"_s).replace(u';', uR"(\;)"_s);
    return Champs.join(u';');
  };
  const String Debut = u"Paramètres de proxy refusés : "_s;
  // The object must have exactly three keys, and 3.5 fails as a kind although it is a JSON number.
  // A list made of separators only, " ; ", counts as no server. In the "p\n:1" row the JSON escape
  // becomes a real line break inside the host name. The last row is one character over the limit.
  const std::pair<QByteArray, String> Refus[] = {
      {"", Debut + u"ce n'est pas un objet JSON"_s},
      {"[3]", Debut + u"ce n'est pas un objet JSON"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"p:1","PasDeProxyPour":"","Compte":"root"})",
       Debut + u"la clé « Compte » est inconnue"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"p:1"})", Debut + u"la clé « PasDeProxyPour » manque"_s},
      {R"({"GenreConfig":"3","ServeurProxy":"p:1","PasDeProxyPour":""})",
       Debut + u"la valeur de « GenreConfig » n'est pas du type attendu"_s},
      {R"({"GenreConfig":3.5,"ServeurProxy":"p:1","PasDeProxyPour":""})",
       Debut + u"la valeur de « GenreConfig » n'est pas du type attendu"_s},
      {R"({"GenreConfig":3,"ServeurProxy":["p:1"],"PasDeProxyPour":""})",
       Debut + u"la valeur de « ServeurProxy » n'est pas du type attendu"_s},
      {R"({"GenreConfig":4,"ServeurProxy":"","PasDeProxyPour":""})",
       Debut + u"le genre de configuration 4 n'est ni « sans proxy » (1) ni « proxy nommé » (3)"_s},
      {R"({"GenreConfig":3,"ServeurProxy":" ; ","PasDeProxyPour":""})",
       Debut + u"un proxy nommé demande au moins un serveur"_s},
      {R"({"GenreConfig":1,"ServeurProxy":"p:1","PasDeProxyPour":""})",
       Debut + u"sans proxy, ni serveur ni serveur en accès direct n'est attendu"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"p:99999","PasDeProxyPour":""})",
       Debut + u"« p:99999 » n'est pas un serveur proxy correct"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"ftp=p:21","PasDeProxyPour":""})",
       Debut + u"« ftp=p:21 » n'est pas un serveur proxy correct"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"p\n:1","PasDeProxyPour":""})",
       Debut + u"« p\n:1 » n'est pas un serveur proxy correct"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"p:1","PasDeProxyPour":"a/b"})",
       Debut + u"« a/b » n'est pas un serveur en accès direct correct"_s},
      {R"({"GenreConfig":3,"ServeurProxy":"p:1","PasDeProxyPour":")" + QByteArray(2049, 'a') + "\"}",
       Debut + u"la valeur de « PasDeProxyPour » dépasse 2048 caractères"_s},
  };
  for (const auto& [Json, Message] : Refus)
    EXPECT_LEVE(DecoderParamConfigAdminWindows(Avec(Json)), Exception, Message) << Json.toStdString();
  // The JSON itself is valid here: settings that arrive while the copy flag is "0" are refused,
  // not ignored.
  EXPECT_LEVE(DecoderParamConfigAdminWindows(Avec(R"({"GenreConfig":1,"ServeurProxy":"","PasDeProxyPour":""})", false)),
              Exception, u"Paramètre incorrect"_s)
      << "des paramètres sans copie demandée";
}
