/*
 * Checks the classification, parsing, formatting and validation of TCP ports. ClasserPortTcp sorts
 * a number into a class, LirePortTcp does so for typed text, ChaineEnPortTcp raises where no
 * usable port results, and ValiderPortTcpSaisi returns a verdict with a message for the user.
 */
#include "noyau/systeme/PortsTcp.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

TEST(PortsTcp, Classes) {
  using C = TypeClassePortTcp;
  // Both sides of each limit are listed, such as 1023 and 1024; the Int64 lets -1 and 65536 arrive
  // unwrapped.
  const std::pair<Int64, C> Cas[] = {{0, C::cptNul},           {1, C::cptReserve},        {1023, C::cptReserve},
                                     {1024, C::cptEnregistre}, {49151, C::cptEnregistre}, {49152, C::cptDynamique},
                                     {65535, C::cptDynamique}, {65536, C::cptHorsBornes}, {-1, C::cptHorsBornes}};
  for (const auto& [Port, Classe] : Cas)
    EXPECT_EQ(ClasserPortTcp(Port), Classe) << Port;
}

TEST(PortsTcp, Lecture) {
  using C = TypeClassePortTcp;
  const struct {
    QString Texte;
    C Classe;
    Word Port;
  } Cas[] = {{u"smtp"_s, C::cptReserve, 25},
             {u"70000"_s, C::cptHorsBornes, 0},
             {u""_s, C::cptNul, 0},
             {u"8080"_s, C::cptEnregistre, 8080},
             {u"0"_s, C::cptNul, 0},
             {u"-5"_s, C::cptHorsBornes, 0},
             {u"inconnu-ici"_s, C::cptServiceInconnu, 0}};
  for (const auto& LCas : Cas) {
    // Starting from 1 shows that a rejected text sets the port to 0 and does not leave it
    // untouched.
    Word Port = 1;
    EXPECT_EQ(LirePortTcp(LCas.Texte, Port), LCas.Classe) << LCas.Texte.toStdString();
    EXPECT_EQ(Port, LCas.Port) << LCas.Texte.toStdString();
  }
  EXPECT_EQ(ChaineEnPortTcp(u"https"_s), 443);
  // Empty text and "0" are classed cptNul by LirePortTcp, yet raise here like an unknown service.
  for (const QString& Texte : {u""_s, u"0"_s, u"70000"_s, u"inconnu-ici"_s})
    EXPECT_LEVE(ChaineEnPortTcp(Texte), Exception, Texte + u" n'est pas un numéro de port valide."_s)
        << Texte.toStdString();
  EXPECT_EQ(PortTcpEnChaine(0), u"");
  EXPECT_EQ(PortTcpEnChaine(8080), u"8080");
}

TEST(PortsTcp, Validation) {
  const QString Reserve =
      u"21 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
      u"d'autres applications."_s;
  // A message does not imply refusal: 21 is valid and still carries the warning, unless warnings
  // are turned off. The forbidden list goes before that warning, so 443 is refused though it is
  // reserved too.
  const struct {
    QString Texte;
    bool SansAvertissement;
    QList<Word> Interdits;
    bool Valide;
    QString Message;
  } Cas[] = {
      {u"443"_s, false, {443}, false, u"Le port 443 n'est pas autorisé dans ce contexte"_s},
      {u"21"_s, false, {}, true, Reserve},
      {u"21"_s, true, {}, true, u""_s},
      {u"8080"_s, false, {443}, true, u""_s},
      {u"0"_s, false, {}, false, u"0 n'est pas un numéro de port valide."_s},
      {u"70000"_s, false, {}, false, u"70000 n'est pas un numéro de port valide."_s},
      {u"inconnu-ici"_s,
       false,
       {},
       false,
       u"Impossible de trouver le service inconnu-ici. Vérifier l'orthographe ou définir le service."_s},
  };
  for (const auto& LCas : Cas) {
    Word Port = 0;
    // The "?" shows that the message is emptied when there is nothing to say.
    QString Message = u"?"_s;
    EXPECT_EQ(ValiderPortTcpSaisi(LCas.Texte, LCas.SansAvertissement, LCas.Interdits, Port, Message), LCas.Valide)
        << LCas.Texte.toStdString();
    EXPECT_EQ(Message, LCas.Message) << LCas.Texte.toStdString();
  }
}
