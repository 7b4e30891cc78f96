/*
 * Checks which addresses are well formed, alone and in lists separated by ";".
 */
#include "courrier/mime/OutilsAdresseMail.h"

#include <gtest/gtest.h>

namespace {

TEST(OutilsAdresseMail, Adresse) {
  for (const QString& Adresse : {u"a@b.fr"_s, u"jean.dupont@mail.exemple.fr"_s, u"é+x@domaine.fr"_s})
    EXPECT_TRUE(TOutilsAdresseMail::EstCorrectementFormee(Adresse)) << Adresse.toStdString();
  // The domain needs a dot, so "a@bfr" fails. Blanks and line breaks are refused, not trimmed,
  // even at the ends.
  for (const QString& Adresse : {u" a@b.fr"_s, u"a@b.fr "_s, u"a@bfr"_s, u"a..b@c.fr"_s, u"a@b..fr"_s, u"@b.fr"_s,
                                 u"a@@b.fr"_s, u"a b@c.fr"_s, u"a@b.fr\n"_s, u"a@b.fr\r\nRCPT TO:<x@y.fr>"_s, u""_s})
    EXPECT_FALSE(TOutilsAdresseMail::EstCorrectementFormee(Adresse)) << Adresse.toStdString();
}

TEST(OutilsAdresseMail, Listes) {
  // An empty list passes, though an empty address does not.
  EXPECT_TRUE(TOutilsAdresseMail::SontCorrectementFormees(u""_s));
  EXPECT_TRUE(TOutilsAdresseMail::SontCorrectementFormees(u"a@b.fr ; \tc@d.fr"_s));
  // A trailing ";" leaves an empty element, which fails.
  EXPECT_FALSE(TOutilsAdresseMail::SontCorrectementFormees(u"a@b.fr;"_s));
  EXPECT_FALSE(TOutilsAdresseMail::SontCorrectementFormees(u"a@b.fr;;c@d.fr"_s));
  EXPECT_FALSE(TOutilsAdresseMail::SontCorrectementFormees(u"a@b.fr;c@d"_s));
}

}  // namespace
