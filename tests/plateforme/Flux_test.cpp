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
  EXPECT_EQ(LFlux.Seek(-4, TSeekOrigin::soEnd), 2);
  EXPECT_EQ(LFlux.Seek(1, TSeekOrigin::soCurrent), 3);
  char LTampon[8] = {};
  EXPECT_EQ(LFlux.Read(LTampon, 8), 3);
  EXPECT_EQ(QByteArray(LTampon, 3), "def");
  EXPECT_EQ(LFlux.Read(LTampon, 8), 0);
  LFlux.SetPosition(1);
  LFlux.WriteBuffer("XY", 2);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 6), "aXYdef");
}

TEST(TMemoryStream, PositionHorsContenu) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer("ab", 2);
  // Writing past the end fills the gap with zeros.
  LFlux.SetPosition(5);
  LFlux.WriteBuffer("c", 1);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 6), QByteArray("ab\0\0\0c", 6));
  // A negative position reads and writes nothing.
  char LOctet = 0;
  EXPECT_EQ(LFlux.Seek(-10, TSeekOrigin::soCurrent), -4);
  EXPECT_EQ(LFlux.Read(&LOctet, 1), 0);
  EXPECT_EQ(LFlux.Write(&LOctet, 1), 0);
  EXPECT_THROW(LFlux.WriteBuffer(&LOctet, 1), EWriteError);
  EXPECT_EQ(LFlux.GetSize(), 6);
  // Seeking saturates instead of overflowing, and a write there cannot be satisfied.
  EXPECT_EQ(LFlux.Seek(std::numeric_limits<Int64>::max(), TSeekOrigin::soEnd), std::numeric_limits<Int64>::max());
  EXPECT_THROW(LFlux.WriteBuffer("x", 1), EStreamError);
}

TEST(TMemoryStream, SetSizeEtClear) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer("abcdef", 6);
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
  LFlux.SetPosition(0);
  EXPECT_EQ(LFlux.ReadBytes(3), "abc");
  LFlux.SetPosition(1);
  EXPECT_THROW(LFlux.ReadBytes(3), EReadError);
  EXPECT_THROW(LFlux.ReadBytes(-1), EReadError);
  EXPECT_EQ(LFlux.ReadBytes(0), QByteArray());
}

TEST(TStream, CopyFrom) {
  TBytes LGrand(200 * 1024, Qt::Uninitialized);
  for (qsizetype I = 0; I < LGrand.size(); ++I)
    LGrand[I] = static_cast<char>(I * 7);
  TBytesStream LSource(LGrand);
  LSource.SetPosition(100);
  TBytesStream LCible;
  // 0 copies everything from the start, whatever the source position.
  EXPECT_EQ(LCible.CopyFrom(LSource, 0), LGrand.size());
  EXPECT_EQ(LCible.Bytes(), LGrand);

  LSource.SetPosition(10);
  TBytesStream LPartielle;
  EXPECT_EQ(LPartielle.CopyFrom(LSource, 5), 5);
  EXPECT_EQ(LPartielle.Bytes(), LGrand.mid(10, 5));
  LSource.SetPosition(LGrand.size() - 2);
  EXPECT_THROW(LPartielle.CopyFrom(LSource, 5), EReadError);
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
  TBytesStream FContenu;
};

TEST(TStream, TailleParDefautGardeLaPosition) {
  FluxMinimal LFlux(QByteArray("abcde"));
  LFlux.SetPosition(2);
  EXPECT_EQ(LFlux.GetSize(), 5);
  EXPECT_EQ(LFlux.GetPosition(), 2);
  TMemoryStream LCopie;
  LCopie.LoadFromStream(LFlux);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LCopie.Memory()), 5), "abcde");
}

TEST(TBytesStream, PartageSansModifierLOriginal) {
  const TBytes LOriginal("abc");
  TBytesStream LFlux(LOriginal);
  EXPECT_EQ(LFlux.GetPosition(), 0);
  EXPECT_EQ(LFlux.Bytes(), "abc");
  LFlux.WriteBuffer("X", 1);
  LFlux.Memory()[1] = 'Y';
  EXPECT_EQ(LFlux.Bytes(), "XYc");
  EXPECT_EQ(LOriginal, "abc");
}

TEST(TMemoryStream, EcrireSonPropreContenu) {
  TMemoryStream LFlux;
  LFlux.WriteBuffer(QByteArray(1000, 'a'));
  // The source is our own buffer, which the growth reallocates.
  LFlux.WriteBuffer(LFlux.Memory(), 1000);
  LFlux.SaveToStream(LFlux);
  EXPECT_EQ(LFlux.GetSize(), 4000);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LFlux.Memory()), 4000), QByteArray(4000, 'a'));
}

class TFileStreamTest : public TEssaiDossierTemporaire {};

TEST_F(TFileStreamTest, CreationLectureEcriture) {
  const QString LNom = Chemin(u"données.bin"_s);
  {
    TFileStream LFichier(LNom, fmCreate | fmShareExclusive);
    LFichier.WriteBuffer(QByteArray("0123456789"));
    EXPECT_EQ(LFichier.GetSize(), 10);
    EXPECT_EQ(LFichier.Seek(-3, TSeekOrigin::soEnd), 7);
    EXPECT_EQ(LFichier.ReadBytes(3), "789");
    EXPECT_EQ(LFichier.Seek(-1, TSeekOrigin::soBeginning), -1);
    EXPECT_EQ(LFichier.FileName(), LNom);
  }
  {
    TFileStream LFichier(LNom, fmOpenReadWrite | fmShareDenyNone);
    LFichier.SetPosition(8);
    LFichier.SetSize(4);
    EXPECT_EQ(LFichier.GetPosition(), 4);
    LFichier.WriteBuffer("ab", 2);
  }
  {
    TFileStream LFichier(LNom, fmOpenRead);
    EXPECT_EQ(LFichier.ReadBytes(LFichier.GetSize()), "0123ab");
    EXPECT_THROW(LFichier.WriteBuffer("x", 1), EWriteError);
    EXPECT_THROW(LFichier.SetSize(0), EOSError);
  }
  {
    TFileStream LFichier(LNom, fmOpenWrite);
    EXPECT_THROW(LFichier.ReadBytes(1), EReadError);
  }
  TFileStream LRecree(LNom, fmCreate);
  EXPECT_EQ(LRecree.GetSize(), 0) << "fmCreate tronque un fichier existant";
}

TEST_F(TFileStreamTest, ErreursDOuverture) {
  const QString LAbsent = Chemin(u"absent.txt"_s);
  EXPECT_LEVE(
      TFileStream LFichier(LAbsent, fmOpenRead), EFOpenError,
      u"Impossible d'ouvrir le fichier \""_s + LAbsent + u"\". "_s + QString::fromLocal8Bit(std::strerror(ENOENT)));
  const QString LSansDossier = Chemin(u"manque/nouveau.txt"_s);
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
  const QString LNom = Chemin(u"copie.bin"_s);
  TMemoryStream LEcrit;
  LEcrit.WriteBuffer(QByteArray("\x00\x01\xFFtexte", 8));
  LEcrit.SaveToFile(LNom);
  TMemoryStream LLu;
  LLu.WriteBuffer("ancien contenu plus long", 24);
  LLu.SetPosition(3);
  LLu.LoadFromFile(LNom);
  EXPECT_EQ(LLu.GetSize(), 8);
  EXPECT_EQ(LLu.GetPosition(), 3);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LLu.Memory()), 8), QByteArray("\x00\x01\xFFtexte", 8));
  EXPECT_THROW(LLu.LoadFromFile(Chemin(u"absent"_s)), EFOpenError);
  EXPECT_THROW(LEcrit.SaveToFile(Chemin(u"absent/x"_s)), EFCreateError);
}

}  // namespace
