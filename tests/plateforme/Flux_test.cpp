/*
 * Pins down how streams move bytes and track a position, first in memory, then over byte arrays
 * and files, and also for a class that supplies only the basic operations of TStream. The tests
 * write known bytes, move the position, and compare returned counts, positions and raw contents.
 * Read and Write report a short or zero count, whereas ReadBuffer, ReadBytes and WriteBuffer raise
 * when they cannot finish. Steps inside a test depend on the position left by the step before, so
 * their order matters. The file tests work on paths built by a shared fixture.
 */
#include "plateforme/Flux.h"

#include "plateforme/Exceptions.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cstring>
#include <limits>

namespace {

TEST(TMemoryStream, LectureEcritureEtPosition) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer(QByteArray("abcdef"));
  EXPECT_EQ(LFlux.GetSize(), 6);
  EXPECT_EQ(LFlux.GetPosition(), 6);
  // Seek returns the new position: 6 - 4 = 2, then 2 + 1 = 3. That leaves "def", so the next read
  // asks for eight bytes and gets three.
  EXPECT_EQ(LFlux.Seek(-4, TSeekOrigin::soEnd), 2);
  EXPECT_EQ(LFlux.Seek(1, TSeekOrigin::soCurrent), 3);
  char Tampon[8] = {};
  EXPECT_EQ(LFlux.Read(Tampon, 8), 3);
  EXPECT_EQ(QByteArray(Tampon, 3), "def");
  EXPECT_EQ(LFlux.Read(Tampon, 8), 0);
  LFlux.SetPosition(1);
  // Writing at 1 replaces "bc" in place; 1 + 2 stays inside the six bytes, so nothing is inserted
  // and the tail "def" survives.
  LFlux.WriteBuffer("XY", 2);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 6), "aXYdef");
}

// The inlined forms give what Read and Write give, wherever the position stands.
TEST(TMemoryStream, LectureEtEcritureDirectesCommeReadEtWrite) {
  // Each row gives a start position on a stream holding six bytes and the bytes to write there.
  // The 5000-byte row forces a large growth, and "xyz" at 5 overwrites one byte and appends two.
  const struct {
    const char* Nom;
    Int64 Position;
    QByteArray Ecrit;
  } LCas[] = {
      {"à la fin", 6, "xy"},         {"au milieu", 2, "xy"},         {"à cheval sur la fin", 5, "xyz"},
      {"au-delà de la fin", 9, "x"}, {"position négative", -1, "x"}, {"grand bloc", 6, QByteArray(5000, 'g')},
  };
  for (const auto& C : LCas) {
    // Both streams get the same preparation, so a difference can only come from the direct call
    // against the ordinary one.
    TMemoryStream Direct;
    TMemoryStream Reference;
    for (TMemoryStream* F : {&Direct, &Reference}) {
      F->WriteBuffer(QByteArray("abcdef"));
      F->SetPosition(C.Position);
    }
    EXPECT_EQ(Direct.EcrireDirect(C.Ecrit.constData(), C.Ecrit.size()),
              Reference.Write(C.Ecrit.constData(), C.Ecrit.size()))
        << C.Nom;
    EXPECT_EQ(Direct.GetPosition(), Reference.GetPosition()) << C.Nom;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Direct.Memory()), Direct.GetSize()),
              QByteArray(reinterpret_cast<const char*>(Reference.Memory()), Reference.GetSize()))
        << C.Nom;
    // The write moved both positions, so they go back before the read. In the first row, position
    // 6 then offers only the two bytes just written to a read of four.
    for (TMemoryStream* F : {&Direct, &Reference})
      F->SetPosition(C.Position);
    // Zeroed buffers allow all four bytes to be compared even after a short read, which also shows
    // a byte stored beyond the returned count.
    char LuDirect[4] = {};
    char LuReference[4] = {};
    EXPECT_EQ(Direct.LireDirect(LuDirect, 4), Reference.Read(LuReference, 4)) << C.Nom;
    EXPECT_EQ(QByteArray(LuDirect, 4), QByteArray(LuReference, 4)) << C.Nom;
    EXPECT_EQ(Direct.GetPosition(), Reference.GetPosition()) << C.Nom;
  }
}

TEST(TMemoryStream, PositionHorsContenu) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer("ab", 2);
  // Writing past the end fills the gap with zeros.
  LFlux.SetPosition(5);
  // The size goes from 2 to 6: bytes 2 to 4 form the gap and "c" lands at 5.
  LFlux.WriteBuffer("c", 1);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 6), QByteArray("ab\0\0\0c", 6));
  // A negative position reads and writes nothing.
  char Octet = 0;
  // The last write left the position at 6, so 6 - 10 gives -4. Seek keeps that value instead of
  // stopping at 0.
  EXPECT_EQ(LFlux.Seek(-10, TSeekOrigin::soCurrent), -4);
  EXPECT_EQ(LFlux.Read(&Octet, 1), 0);
  EXPECT_EQ(LFlux.Write(&Octet, 1), 0);
  // Write answers 0 for this position, and WriteBuffer turns the shortfall into an exception. The
  // size check that follows shows that the content did not grow.
  EXPECT_THROW(LFlux.WriteBuffer(&Octet, 1), EWriteError);
  EXPECT_EQ(LFlux.GetSize(), 6);
  // Seeking saturates instead of overflowing, and a write there cannot be satisfied.
  EXPECT_EQ(LFlux.Seek(std::numeric_limits<Int64>::max(), TSeekOrigin::soEnd), std::numeric_limits<Int64>::max());
  // The end of this write would be the largest Int64 plus one, which has no representation, so the
  // call has to raise before any size is computed from it.
  EXPECT_THROW(LFlux.WriteBuffer("x", 1), EStreamError);
}

TEST(TMemoryStream, SetSizeEtClear) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer("abcdef", 6);
  // Shrinking from 6 to 4 pulls the position back, since it stood past the new end. Growing to 8
  // later leaves position 1 alone and fills bytes 4 to 7 with zeros.
  LFlux.SetSize(4);
  EXPECT_EQ(LFlux.GetPosition(), 4) << "la position revient à la fin";
  LFlux.SetPosition(1);
  LFlux.SetSize(8);
  EXPECT_EQ(LFlux.GetPosition(), 1);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 8), QByteArray("abcd\0\0\0\0", 8));
  EXPECT_LEVE(LFlux.SetSize(-1), EArgumentOutOfRangeException, u"Taille de flux mémoire négative (-1)"_s);
  LFlux.Clear();
  EXPECT_EQ(LFlux.GetSize(), 0);
  EXPECT_EQ(LFlux.GetPosition(), 0);
}

TEST(TStream, ReadBufferCourtLeveEReadError) {
  TBytesStream LFlux(QByteArray("abc"));
  char LTampon[4];
  EXPECT_LEVE(LFlux.ReadBuffer(LTampon, 4), EReadError, u"Erreur de lecture de flux"_s);
  // The position is set explicitly so that the next check does not depend on where the failed read
  // left it.
  LFlux.SetPosition(0);
  EXPECT_EQ(LFlux.ReadBytes(3), "abc");
  LFlux.SetPosition(1);
  // From position 1 only "bc" remains, one byte short of three. A negative count raises the same
  // exception, while zero is a valid request that gives an empty array.
  EXPECT_THROW(LFlux.ReadBytes(3), EReadError);
  EXPECT_THROW(LFlux.ReadBytes(-1), EReadError);
  EXPECT_EQ(LFlux.ReadBytes(0), QByteArray());
}

TEST(TStream, CopyFrom) {
  TBytes Grand(200 * 1024, Qt::Uninitialized);
  // The byte pattern repeats only every 256 bytes, because 7 and 256 have no common factor. A
  // block copied to the wrong place shows up unless it is shifted by a multiple of 256.
  for (qsizetype I = 0; I < Grand.size(); ++I)
    Grand[I] = static_cast<char>(I * 7);
  TBytesStream Source(Grand);
  Source.SetPosition(100);
  TBytesStream Cible;
  // 0 copies everything from the start, whatever the source position.
  EXPECT_EQ(Cible.CopyFrom(Source, 0), Grand.size());
  EXPECT_EQ(Cible.Bytes(), Grand);

  Source.SetPosition(10);
  TBytesStream Partielle;
  // With a count other than 0 the copy starts at the current source position, so this takes bytes
  // 10 to 14.
  EXPECT_EQ(Partielle.CopyFrom(Source, 5), 5);
  EXPECT_EQ(Partielle.Bytes(), Grand.mid(10, 5));
  Source.SetPosition(Grand.size() - 2);
  // Two bytes remain for a request of five, and CopyFrom raises instead of returning a short
  // count.
  EXPECT_THROW(Partielle.CopyFrom(Source, 5), EReadError);
}

// Only what a stream must provide, so that the size comes from TStream's own seeking.
class FluxMinimal final : public TStream {
public:
  explicit FluxMinimal(const TBytes& AOctets) : FContenu(AOctets) {}
  Int64 Read(void* ABuffer, Int64 ACount) override { return FContenu.Read(ABuffer, ACount); }
  Int64 Write(const void* ABuffer, Int64 ACount) override { return FContenu.Write(ABuffer, ACount); }
  Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) override { return FContenu.Seek(AOffset, AOrigin); }
  void SetSize(Int64 ATaille) override { FContenu.SetSize(ATaille); }

private:
  // Holds both the bytes and the position; the overrides only forward to it, so this class keeps
  // no state of its own that could get out of step.
  TBytesStream FContenu;
};

TEST(TStream, TailleParDefautGardeLaPosition) {
  FluxMinimal LFlux(QByteArray("abcde"));
  // Position 2 is neither the start nor the end, so a size computed by seeking to the end without
  // coming back would be noticed.
  LFlux.SetPosition(2);
  EXPECT_EQ(LFlux.GetSize(), 5);
  EXPECT_EQ(LFlux.GetPosition(), 2);
  TMemoryStream Copie;
  // The source still stands at 2, yet all five bytes arrive, so the load does not start from the
  // current position.
  Copie.LoadFromStream(LFlux);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Copie.Memory()), 5), "abcde");
}

TEST(TBytesStream, PartageSansModifierLOriginal) {
  const TBytes Original("abc");
  TBytesStream LFlux(Original);
  EXPECT_EQ(LFlux.GetPosition(), 0);
  EXPECT_EQ(LFlux.Bytes(), "abc");
  // Content is changed in two ways, by WriteBuffer and through the pointer from Memory. Each must
  // act on the stream's own bytes, or Original would change with them.
  LFlux.WriteBuffer("X", 1);
  LFlux.Memory()[1] = 'Y';
  EXPECT_EQ(LFlux.Bytes(), "XYc");
  EXPECT_EQ(Original, "abc");
}

TEST(TMemoryStream, EcrireSonPropreContenu) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer(QByteArray(1000, 'a'));
  // The source is our own buffer, which the growth reallocates.
  LFlux.WriteBuffer(LFlux.Memory(), 1000);
  // The previous write brought the size from 1000 to 2000. Saving the stream into itself appends
  // those 2000 once more, hence 4000; the source length must be taken before the growth.
  LFlux.SaveToStream(LFlux);
  EXPECT_EQ(LFlux.GetSize(), 4000);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 4000), QByteArray(4000, 'a'));
}

class TFileStreamTest : public TEssaiDossierTemporaire {};

TEST_F(TFileStreamTest, CreationLectureEcriture) {
  const QString Nom = Chemin(u"données.bin"_s);
  {
    // The inner blocks close the file when they end, so the next one can reopen the same name in
    // another mode and see what was written.
    TFileStream Fichier(Nom, fmCreate | fmShareExclusive);
    Fichier.WriteBuffer(QByteArray("0123456789"));
    EXPECT_EQ(Fichier.GetSize(), 10);
    EXPECT_EQ(Fichier.Seek(-3, TSeekOrigin::soEnd), 7);
    EXPECT_EQ(Fichier.ReadBytes(3), "789");
    EXPECT_EQ(Fichier.Seek(-1, TSeekOrigin::soBeginning), -1);
    EXPECT_EQ(Fichier.FileName(), Nom);
  }
  {
    TFileStream Fichier(Nom, fmOpenReadWrite | fmShareDenyNone);
    Fichier.SetPosition(8);
    // Truncating to 4 moves the position from 8 to 4. The next write then follows "0123" directly
    // and gives the "0123ab" read in the next block.
    Fichier.SetSize(4);
    EXPECT_EQ(Fichier.GetPosition(), 4);
    Fichier.WriteBuffer("ab", 2);
  }
  {
    TFileStream Fichier(Nom, fmOpenRead);
    EXPECT_EQ(Fichier.ReadBytes(Fichier.GetSize()), "0123ab");
    // A read-only file refuses both changes but with different exceptions: EWriteError for a
    // write, EOSError for a new size.
    EXPECT_THROW(Fichier.WriteBuffer("x", 1), EWriteError);
    EXPECT_THROW(Fichier.SetSize(0), EOSError);
  }
  {
    TFileStream Fichier(Nom, fmOpenWrite);
    EXPECT_THROW(Fichier.ReadBytes(1), EReadError);
  }
  TFileStream Recree(Nom, fmCreate);
  EXPECT_EQ(Recree.GetSize(), 0) << "fmCreate tronque un fichier existant";
}

TEST_F(TFileStreamTest, ErreursDOuverture) {
  const QString LAbsent = Chemin(u"absent.txt"_s);
  // The last part of the message is the system's own text for the error code, so the expected
  // string is built with strerror instead of being written out.
  EXPECT_LEVE(
      TFileStream LFichier(LAbsent, fmOpenRead), EFOpenError,
      u"Impossible d'ouvrir le fichier \""_s + LAbsent + u"\". "_s + QString::fromLocal8Bit(std::strerror(ENOENT)));
  const QString LSansDossier = Chemin(u"manque/nouveau.txt"_s);
  // Only the beginning of the message is compared here; the system reason after the path is left
  // open.
  EXPECT_LEVE(TFileStream LFichier(LSansDossier, fmCreate), EFCreateError,
              CommencePar(u"Impossible de créer le fichier \""_s + LSansDossier + u"\". "_s));
  // A folder is not a file, even for reading; a file name with "%s" stays as given.
  const QString LDossier = Chemin(u"100%s"_s);
  ASSERT_TRUE(QDir().mkdir(LDossier));
  EXPECT_LEVE(
      TFileStream LFichier(LDossier, fmOpenRead), EFOpenError,
      u"Impossible d'ouvrir le fichier \""_s + LDossier + u"\". "_s + QString::fromLocal8Bit(std::strerror(EISDIR)));
  EXPECT_THROW(TFileStream(Chemin(u"x"_s), 3), EFOpenError);
}

TEST_F(TFileStreamTest, MemoryStreamVersFichierEtRetour) {
  const QString Nom = Chemin(u"copie.bin"_s);
  TMemoryStream Ecrit;
  // The explicit length 8 is needed because the data starts with a zero byte, where a C string
  // would end: three raw bytes plus the five letters of "texte".
  Ecrit.WriteBuffer(QByteArray("\x00\x01\xFFtexte", 8));
  Ecrit.SaveToFile(Nom);
  TMemoryStream Lu;
  // The old content is longer than the file, so loading has to cut the size from 24 to 8. Position
  // 3 still lies inside the new content and is kept.
  Lu.WriteBuffer("ancien contenu plus long", 24);
  Lu.SetPosition(3);
  Lu.LoadFromFile(Nom);
  EXPECT_EQ(Lu.GetSize(), 8);
  EXPECT_EQ(Lu.GetPosition(), 3);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Lu.Memory()), 8), QByteArray("\x00\x01\xFFtexte", 8));
  EXPECT_THROW(Lu.LoadFromFile(Chemin(u"absent"_s)), EFOpenError);
  EXPECT_THROW(Ecrit.SaveToFile(Chemin(u"absent/x"_s)), EFCreateError);
}

}  // namespace
