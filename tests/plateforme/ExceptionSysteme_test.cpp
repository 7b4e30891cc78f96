/*
 * Checks how a system error code becomes a message and then an exception. A template receives the
 * code as argument 0, the system's text as argument 1 and the caller's complement as argument 2,
 * in whatever order it names them. The variants without a code argument read errno, so the tests
 * set it immediately before such calls.
 */
#include "plateforme/ExceptionSysteme.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The system's text depends on the locale; the tests run in the C locale, whatever its language.
QString TexteSysteme(int ACode) {
  // strerror returns bytes in the locale's encoding, hence the local conversion rather than UTF-8.
  const QString Texte = QString::fromLocal8Bit(std::strerror(ACode));
  EXPECT_FALSE(Texte.isEmpty());
  return Texte;
}

}  // namespace

TEST(ExceptionSysteme, FormaterErreurWindows) {
  struct Cas {
    QString modele;
    Integer code;
    QString complement;
    QString attendu;
  };
  // For example, EACCES is 13, which "%0:.8x" pads to 0000000D, while "%0:d" prints -2 with its
  // sign. An unknown code such as 0x7FFFFFFF leaves the system's text empty.
  const Cas LCas[] = {
      {RS_ErreurInterne_DSS, ENOENT, u"open"_s, u"Erreur interne (open, 0x00000002) : "_s + TexteSysteme(ENOENT)},
      // Negative codes print as their 32-bit two's complement; the system has no text for them.
      {RS_ErreurInterne_DSS, -2, u"recv"_s, u"Erreur interne (recv, 0xFFFFFFFE) : "_s},
      {u"Échec de la création d'un événement de synchronisation (CreateEvent, 0x%0:.8x) : %1:s"_s,
       EACCES,
       {},
       u"Échec de la création d'un événement de synchronisation (CreateEvent, 0x0000000D) : "_s + TexteSysteme(EACCES)},
      {u"%2:s a échoué (%0:d)"_s, -2, u"poll"_s, u"poll a échoué (-2)"_s},
      {u"[%1:s]"_s, 0x7FFFFFFF, {}, u"[]"_s},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(FormaterErreurWindows(C.modele, C.code, C.complement), C.attendu) << C.modele.toStdString();
  EXPECT_EQ(FormaterErreurWindowsRes(RS_ErreurInterne_DSS, ENOENT, u"open"_s),
            FormaterErreurWindows(RS_ErreurInterne_DSS, ENOENT, u"open"_s));
}

TEST(ExceptionSysteme, DerniereErreur) {
  errno = EEXIST;
  EXPECT_EQ(GetDerniereErreurWindows(), EEXIST);
  // Success gives 0 even though errno still holds an old error.
  EXPECT_EQ(GetErreurSiEchec(true), 0);
  EXPECT_EQ(GetErreurSiEchec(false), EEXIST);
  EXPECT_EQ(FormaterDerniereErreur(u"%2:s : %0:d"_s, u"mkdir"_s), u"mkdir : %1"_s.arg(EEXIST));
  // Set again, since any library call made in between may have changed errno.
  errno = EEXIST;
  EXPECT_EQ(FormaterDerniereErreurRes(RS_ErreurInterne_DSS, u"mkdir"_s),
            u"Erreur interne (mkdir, 0x00000011) : "_s + TexteSysteme(EEXIST));
}

TEST(ExceptionSysteme, LesExceptionsCreeesSontDesExceptionsDeBase) {
  const QString Attendu = u"Erreur interne (read, 0x00000009) : "_s + TexteSysteme(EBADF);
  // The class name is checked too: the result must be the base class itself, not a derived one.
  const auto Verifier = [&](const Exception& AException) {
    EXPECT_EQ(AException.Message(), Attendu);
    EXPECT_EQ(AException.NomClasse(), u"Exception"_s);
  };
  Verifier(CreerExceptionErreurWindows(RS_ErreurInterne_DSS, EBADF, u"read"_s));
  Verifier(CreerExceptionErreurWindowsRes(RS_ErreurInterne_DSS, EBADF, u"read"_s));
  errno = EBADF;
  Verifier(CreerExceptionDerniereErreur(RS_ErreurInterne_DSS, u"read"_s));
  errno = EBADF;
  EXPECT_LEVE_ET(throw CreerExceptionDerniereErreurRes(RS_ErreurInterne_DSS, u"read"_s), Exception, Verifier);
}
