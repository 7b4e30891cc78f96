/*
 * Checks that IRef counts references as an interface variable does, and that Supports and
 * Interroger find an interface or give an empty result. TJournal records each _AddRef and _Release
 * in a string, so the tests see the order of the calls as well as the final count. The counted
 * objects live on the stack and must outlast the references to them.
 */
#include "plateforme/Interface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IJournal : IInterface {
  static constexpr TGUID IID = TGUID::De("{6C0B7E2A-51D4-4F0B-9A43-0E61C4D0A7B1}");

protected:
  // Being protected, it stops a holder of an IJournal pointer from deleting the object; releasing
  // the reference is the way out.
  ~IJournal() = default;
};

// TJournal does not recognise this IID, so a request for it must come back empty.
struct IInconnue : IInterface {
  static constexpr TGUID IID = TGUID::De("{0D7F0B15-2B2C-4C43-8F16-6B0E8F1B2A90}");

protected:
  ~IInconnue() = default;
};

// Writes "+<nom>" and "-<nom>" for each reference taken and dropped.
class TJournal final : public IJournal {
public:
  TJournal(std::string& AJournal, char ANom) : FJournal(AJournal), FNom(ANom) {}

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    if (AIID != IID && AIID != IInterface::IID) {
      *AObjet = nullptr;
      return E_NOINTERFACE;
    }
    *AObjet = static_cast<IJournal*>(this);
    // The pointer handed out is already counted, so the caller owes one _Release for it.
    _AddRef();
    return S_OK;
  }
  Integer _AddRef() override {
    FJournal += '+';
    FJournal += FNom;
    return ++FCompte;
  }
  Integer _Release() override {
    FJournal += '-';
    FJournal += FNom;
    // Reaching zero does not delete the object, because the tests create it as a local variable.
    return --FCompte;
  }

  Integer FCompte = 0;

private:
  // Several objects can write to the same string, which is how the order of calls between two
  // objects becomes visible.
  std::string& FJournal;
  char FNom;
};

TEST(IRef, CompteCommeUneVariableInterface) {
  std::string Journal;
  TJournal A(Journal, 'a');
  {
    IRef<IJournal> R1 = &A;
    IRef<IJournal> R2 = R1;
    IRef<IJournal> R3 = std::move(R2);
    EXPECT_FALSE(R2);
    EXPECT_EQ(R3, R1);
    EXPECT_EQ(A.FCompte, 2);
    // Self-assignment adds and drops one reference, the third "+a" and first "-a" of the journal.
    // The move into R3 above leaves no trace.
    R1 = R1;
    EXPECT_EQ(A.FCompte, 2);
    R1 = nullptr;
    EXPECT_EQ(R1, nullptr);
  }
  EXPECT_EQ(A.FCompte, 0);
  EXPECT_EQ(Journal, "+a+a+a-a-a-a");
}

TEST(IRef, AffectationReferenceLaNouvelleValeurAvantDeLacherLAncienne) {
  std::string Journal;
  TJournal A(Journal, 'a');
  TJournal B(Journal, 'b');
  IRef<IJournal> R = &A;
  // The new object gains its reference before the old one loses its own, hence "+b-a". With the
  // opposite order, an object kept alive only through the old one could vanish too early.
  R = &B;
  IRef<IJournal> S = &A;
  R = S;
  EXPECT_EQ(Journal, "+a+b-a+a+a-b");
}

TEST(IRef, AdopterEtDetacherNeTouchentPasAuCompte) {
  std::string Journal;
  TJournal A(Journal, 'a');
  A._AddRef();
  // Adopter takes over the reference counted just above without adding another, and Detacher hands
  // it back without dropping it, so the count stays at 1.
  IRef<IJournal> R = IRef<IJournal>::Adopter(&A);
  EXPECT_EQ(R.Detacher(), &A);
  EXPECT_FALSE(R);
  EXPECT_EQ(A.FCompte, 1);
}

TEST(IRef, ComparaisonParIdentiteEntreTypesSansCompter) {
  std::string Journal;
  TJournal A(Journal, 'a');
  IRef<IJournal> RA = &A;
  IRef<IInterface> RI = RA;
  // Building RA and RI counted references, so the journal is emptied to leave only what the
  // comparisons would add.
  Journal.clear();
  EXPECT_TRUE(RI == RA);
  EXPECT_TRUE(RA == &A);
  EXPECT_EQ(Journal, "");
}

TEST(Supports, DonneLInterfaceDemandeeOuNil) {
  std::string Journal;
  TJournal A(Journal, 'a');
  IRef<IJournal> LJ;
  EXPECT_TRUE(Supports<IJournal>(static_cast<IInterface*>(&A), LJ));
  EXPECT_EQ(LJ.Get(), &A);
  EXPECT_EQ(A.FCompte, 1);
  IRef<IInconnue> LI;
  EXPECT_FALSE(Supports<IInconnue>(LJ, LI));
  EXPECT_FALSE(LI);
  // A nil source also empties the output, which drops the reference LJ held since the first call
  // and brings the count to 0.
  EXPECT_FALSE(Supports<IJournal>(nullptr, LJ));
  EXPECT_FALSE(LJ);
  EXPECT_EQ(A.FCompte, 0);
  EXPECT_FALSE(Interroger<IInconnue>(&A));
}

}  // namespace
