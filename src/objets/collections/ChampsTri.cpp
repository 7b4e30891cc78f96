/*
 * Maintains computed fields in the articles of a TCustomXi: a Cardinal rank that follows a sort
 * order, and a bool given by a callback. Each has a plain form and one that follows a parent
 * field, placing or computing parents before their children. MettreAJour does the work when it is
 * called: it compares stored values with the expected ones, edits a scratch copy and hands it to
 * ModifierArticle. The factories at the end return these objects as interfaces; the container and
 * the field descriptions are held by plain pointers and must outlive them.
 */
#include "objets/collections/ChampsTri.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <QSet>

#include <algorithm>

namespace {

// The type must be exactly the expected one: a signed Integer field is refused where a Cardinal is
// wanted. A null field raises the same exception, with an empty field name.
const TInfoChamp* ChampDeType(const TInfoChamp* AChamp, PTypeInfo AType, const String& ANomType) {
  if (!AChamp || AChamp->GetTypeInfo() != AType)
    throw EExceptionErreurCreationIndex(RS_ChampDeTypeInattendu, {AChamp ? AChamp->NomChamp() : String(), ANomType});
  return AChamp;
}

const TInfoChamp* ChampCardinal(const TInfoChamp* AChamp) {
  return ChampDeType(AChamp, TypeInfo<Cardinal>(), u"Cardinal"_s);
}

// A scratch content, released with its managed fields when the rewrite ends.
class TTampon final {
public:
  explicit TTampon(TCustomXi* AXi) : FXi(AXi) {}
  ~TTampon() { FXi->LibererBufferArticle(FContenu, true); }
  TTampon(const TTampon&) = delete;
  TTampon& operator=(const TTampon&) = delete;
  // One buffer serves the whole rewrite, so each call overwrites the copy returned by the previous
  // one.
  void* Copie(const void* AContenu) {
    // The copy replaces the whole content: no need to zero it first.
    if (!FContenu) FContenu = FXi->AllouerBufferArticle(false);
    FXi->CopierContenu(AContenu, FContenu);
    return FContenu;
  }

private:
  TCustomXi* FXi;
  void* FContenu = nullptr;
};

class TChampTri : public TImplemente<TObjetInterfacable, IChampTri> {
  NORVIK_CLASSE(TChampTri, TObjetInterfacable);
  TChampTri(TCustomXi* AXi, const TInfoChamp* AChamp, TComparateurContenu_ AComparateur)
      : TImplemente(true), FXi(AXi), FChamp(ChampCardinal(AChamp)), FComparateur(std::move(AComparateur)) {}

  void MettreAJour() override {
    // Fewer than two articles need no sorting, and their rank is left as it stands. EnOrdre also
    // relies on this when it takes the first number.
    if (FXi->GetNombreArticles() < 2) return;
    // The order of the last call is kept and checked first, which spares a sort when nothing
    // moved. The count alone is not enough: one article deleted and another added leave it
    // unchanged, but the deleted number no longer exists.
    const bool Perimes = FNumeros.size() != FXi->GetNombreArticles() ||
                         std::any_of(FNumeros.cbegin(), FNumeros.cend(),
                                     [this](Cardinal ANumero) { return !FXi->ArticleExiste(ANumero); });
    if (Perimes) FNumeros = FXi->GetNumerosArticles();
    if (EnOrdre()) return;
    const TComparateurContenu_ Comparaison = [this](const void* A, const void* B, Integer) { return Comparer(A, B); };
    FNumeros = TrierNumerosParComparateur(FXi, FNumeros, Comparaison, nullptr, false);
    TTampon Tampon(FXi);
    // After a sort each article is rewritten with its position counted from 1: the order 7, 4, 9
    // gives 7 rank 1, 4 rank 2 and 9 rank 3.
    for (qsizetype I = 0; I < FNumeros.size(); ++I) {
      void* Contenu = Tampon.Copie(FXi->ContenuNumero(FNumeros.at(I)));
      FChamp->SetCardinal(Contenu, Cardinal(I + 1));
      FXi->ModifierArticle(FNumeros.at(I), Contenu);
    }
  }

protected:
  virtual Integer Comparer(const void* A, const void* B) { return FComparateur(A, B, 0); }
  TCustomXi* Xi() const { return FXi; }
  const TComparateurContenu_& Comparateur() const { return FComparateur; }

private:
  // Each rank must be the position itself: a new article that happens to sort right still needs its rank.
  bool EnOrdre() {
    for (qsizetype I = 1; I < FNumeros.size(); ++I) {
      const Cardinal A = FNumeros.at(I - 1), B = FNumeros.at(I);
      const void* Ca = FXi->ContenuNumero(A);
      const void* Cb = FXi->ContenuNumero(B);
      const Integer C = Comparer(Ca, Cb);
      // Equal contents must follow their numbers: if 7 precedes 4 and they compare equal, the list
      // is out of order. This makes the expected order unique.
      if (FChamp->GetCardinal(Cb) != Cardinal(I + 1) || C > 0 || (C == 0 && A > B)) return false;
    }
    // The loop checks ranks from the second article on, so the first one is checked here.
    return FChamp->GetCardinal(FXi->ContenuNumero(FNumeros.first())) == 1;
  }

  TCustomXi* FXi;
  const TInfoChamp* FChamp;
  TComparateurContenu_ FComparateur;
  QList<Cardinal> FNumeros;
};

class TChampTriAvecParente final : public TChampTri {
  NORVIK_CLASSE(TChampTriAvecParente, TChampTri);
  TChampTriAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp, const TInfoChamp* AChampParent,
                       TComparateurContenu_ AComparateur)
      : TChampTri(AXi, AChamp, std::move(AComparateur)), FParent(ChampCardinal(AChampParent)) {}

protected:
  Integer Comparer(const void* A, const void* B) override {
    const Cardinal LA = TCustomXi::NumeroDeContenu(A), LB = TCustomXi::NumeroDeContenu(B);
    // Siblings, and roots that both hold 0 as parent, compare directly without building their
    // chains.
    if (FParent->GetCardinal(A) == FParent->GetCardinal(B)) return Comparateur()(A, B, 0);
    const QList<Cardinal> ChaineA = Ancetres(LA), ChaineB = Ancetres(LB);
    // An ancestor sorts before its descendants, whatever the comparator says of the two.
    if (ChaineA.contains(LB)) return 1;
    if (ChaineB.contains(LA)) return -1;
    // From the roots down, the first two different ancestors decide.
    qsizetype I = ChaineA.size() - 1, J = ChaineB.size() - 1;
    // With 5 under 3 under 1, and 6 under 1, the chains are {5, 3, 1} and {6, 1}. The shared 1 is
    // skipped, then J reaches 0 and stops the loop: 3 is compared with 6, and 5 follows the
    // result. Stopping at 0 keeps both indexes valid.
    while (I > 0 && J > 0 && ChaineA.at(I) == ChaineB.at(J)) {
      --I;
      --J;
    }
    const Cardinal X = ChaineA.at(I), Y = ChaineB.at(J);
    const void* Cx = Xi()->ContenuNumero(X);
    const void* Cy = Xi()->ContenuNumero(Y);
    // A chain may end with the number of a missing article; there is then no content to compare,
    // and the numbers decide.
    const Integer C = Cx && Cy ? Comparateur()(Cx, Cy, 0) : 0;
    // Without the numbers as a tie-break, two equal ancestors would let their descendants mix
    // instead of keeping each branch together.
    return C != 0 ? C : (X < Y ? -1 : (X > Y ? 1 : 0));
  }

private:
  // The number, then its parents up to a root, a missing article or a self-parent.
  QList<Cardinal> Ancetres(Cardinal ANumero) const {
    QList<Cardinal> Chaine{ANumero};
    for (const void* Contenu = Xi()->ContenuNumero(ANumero); Contenu;) {
      const Cardinal Parent = FParent->GetCardinal(Contenu);
      // Looking through the whole chain also ends longer loops, such as 2 under 3 under 2.
      if (Parent == 0 || Parent == Chaine.last() || Chaine.contains(Parent)) break;
      Chaine.append(Parent);
      Contenu = Xi()->ContenuNumero(Parent);
    }
    return Chaine;
  }

  const TInfoChamp* FParent;
};

class TCalculChampBool : public TImplemente<TObjetInterfacable, IMajChampBool> {
  NORVIK_CLASSE(TCalculChampBool, TObjetInterfacable);
  TCalculChampBool(TCustomXi* AXi, const TInfoChamp* AChamp, TCalculChampBool_ ACalcul)
      : TImplemente(true),
        FXi(AXi),
        FChamp(ChampDeType(AChamp, TypeInfo<bool>(), u"Boolean"_s)),
        FCalcul(std::move(ACalcul)) {}

  void MettreAJour() override {
    TTampon Tampon(FXi);
    // Shared by the whole pass, so that an article already computed as another's parent is not
    // computed again.
    QSet<Cardinal> Faits;
    for (const Cardinal Numero : FXi->GetNumerosArticles())
      Calculer(Numero, Tampon, Faits);
  }

protected:
  virtual void Calculer(Cardinal ANumero, TTampon& ATampon, QSet<Cardinal>& AFaits) {
    if (AFaits.contains(ANumero)) return;
    AFaits.insert(ANumero);
    const void* Contenu = FXi->ContenuNumero(ANumero);
    if (!Contenu) return;
    const bool Valeur = FCalcul(ANumero, Contenu);
    // An unchanged value causes no modification of the article.
    if (Valeur == FChamp->GetBoolean(Contenu)) return;
    void* Copie = ATampon.Copie(Contenu);
    FChamp->SetBoolean(Copie, Valeur);
    FXi->ModifierArticle(ANumero, Copie);
  }
  TCustomXi* Xi() const { return FXi; }

private:
  TCustomXi* FXi;
  const TInfoChamp* FChamp;
  TCalculChampBool_ FCalcul;
};

class TCalculChampBoolAvecParente final : public TCalculChampBool {
  NORVIK_CLASSE(TCalculChampBoolAvecParente, TCalculChampBool);
  TCalculChampBoolAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp, const TInfoChamp* AChampParent,
                              TCalculChampBool_ ACalcul)
      : TCalculChampBool(AXi, AChamp, std::move(ACalcul)), FParent(ChampCardinal(AChampParent)) {}

protected:
  // Computes the ancestors not yet done before the article itself, so that the callback can rely
  // on a parent's new value. With 5 under 3 under 1, asking for 5 builds {5, 3, 1} and computes 1,
  // 3, then 5; the pass later skips 1 and 3.
  void Calculer(Cardinal ANumero, TTampon& ATampon, QSet<Cardinal>& AFaits) override {
    if (AFaits.contains(ANumero)) return;
    // The parents first, iteratively: a chain of parents may be long.
    QList<Cardinal> Chaine{ANumero};
    for (const void* Contenu = Xi()->ContenuNumero(ANumero); Contenu;) {
      const Cardinal Parent = FParent->GetCardinal(Contenu);
      // An ancestor already done ends the climb, since its own parents were handled with it. A
      // loop of parents ends it too, and the order then depends on where the climb began.
      if (Parent == 0 || AFaits.contains(Parent) || Chaine.contains(Parent)) break;
      Chaine.append(Parent);
      Contenu = Xi()->ContenuNumero(Parent);
    }
    // The call names the base class on purpose: a virtual call would come back to this override
    // and recurse without end.
    for (qsizetype I = Chaine.size() - 1; I >= 0; --I)
      TCalculChampBool::Calculer(Chaine.at(I), ATampon, AFaits);
  }

private:
  const TInfoChamp* FParent;
};

}  // namespace

// Never returns null: an unknown name raises an exception that carries it.
const TInfoChamp* ChampNomme(const TCustomXi* AXi, const String& ANomChamp) {
  const TInfoChamp* Champ = TInfosChamps::GetInfoChamp(AXi->GetInfosChamps(), ANomChamp);
  if (!Champ) throw EExceptionErreurCreationIndex(RS_ChampCalculeInexistant, {ANomChamp});
  return Champ;
}

IRef<IChampTri> CreerChampTri(TCustomXi* AXi, const TInfoChamp* AChamp, TComparateurContenu_ AComparateur) {
  return IRef<IChampTri>(Creer<TChampTri>(AXi, AChamp, std::move(AComparateur)));
}

// Both fields are checked during construction, so a wrong type raises here and not at the first
// MettreAJour.
IRef<IChampTri> CreerChampTriAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp, const TInfoChamp* AChampParent,
                                         TComparateurContenu_ AComparateur) {
  return IRef<IChampTri>(Creer<TChampTriAvecParente>(AXi, AChamp, AChampParent, std::move(AComparateur)));
}

IRef<IMajChampBool> CreerCalculChampBool(TCustomXi* AXi, const TInfoChamp* AChamp, TCalculChampBool_ ACalcul) {
  return IRef<IMajChampBool>(Creer<TCalculChampBool>(AXi, AChamp, std::move(ACalcul)));
}

IRef<IMajChampBool> CreerCalculChampBoolAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp,
                                                    const TInfoChamp* AChampParent, TCalculChampBool_ ACalcul) {
  return IRef<IMajChampBool>(Creer<TCalculChampBoolAvecParente>(AXi, AChamp, AChampParent, std::move(ACalcul)));
}
