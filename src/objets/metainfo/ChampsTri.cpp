/*
 * Keeps two kinds of computed fields of a TCustomXi up to date: a sort rank in a Cardinal field,
 * and a Boolean worked out by a callback. The factories at the end create either the plain class
 * or its AvecParente variant, where an article's parent also counts. To write, MettreAJour copies
 * the stored content into a TTampon, changes the copy and hands it to ModifierArticle. The rank
 * side renumbers the whole list once its order or a rank is wrong; the Boolean side compares and
 * writes article by article.
 */
#include "objets/metainfo/ChampsTri.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <QSet>

#include <algorithm>

namespace {

// Types are matched by descriptor address, which works because TypeInfo<T>() returns one address
// per type. A null field raises the same exception, with an empty name. Constructors call this
// while initialising, so a wrong field stops the construction.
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
  ~TTampon() { FXi->LibererBufferArticle(FContenu); }
  TTampon(const TTampon&) = delete;
  TTampon& operator=(const TTampon&) = delete;
  // The buffer is allocated at the first copy and then reused, so each call overwrites the content
  // returned before: pass a copy to ModifierArticle before asking for the next.
  void* Copie(const void* AContenu) {
    if (!FContenu)
      FContenu = FXi->AllouerBufferArticle();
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
    if (FXi->GetNombreArticles() < 2)
      return;
    // The second test catches a deletion balanced by an insertion: when {1,2,3} becomes {1,2,4}
    // the count is unchanged, but 3 no longer exists.
    const bool perimes = FNumeros.size() != FXi->GetNombreArticles() ||
                         std::any_of(FNumeros.cbegin(), FNumeros.cend(),
                                     [this](Cardinal ANumero) { return !FXi->ArticleExiste(ANumero); });
    if (perimes)
      FNumeros = FXi->GetNumerosArticles();
    if (EnOrdre())
      return;
    // Goes through the virtual Comparer so that the derived class's parent order also governs the
    // sort. EnOrdre uses the same method; if the two disagreed, ranks would be rewritten at every
    // update.
    const TComparateurContenu_ comparaison = [this](const void* A, const void* B, Integer) { return Comparer(A, B); };
    FNumeros = TrierNumerosParComparateur(FXi, FNumeros, comparaison, nullptr, false);
    TTampon tampon(FXi);
    for (qsizetype i = 0; i < FNumeros.size(); ++i) {
      void* contenu = tampon.Copie(FXi->ContenuNumero(FNumeros.at(i)));
      FChamp->SetCardinal(contenu, Cardinal(i + 1));
      FXi->ModifierArticle(FNumeros.at(i), contenu);
    }
  }

protected:
  virtual Integer Comparer(const void* A, const void* B) { return FComparateur(A, B, 0); }
  TCustomXi* Xi() const { return FXi; }
  const TComparateurContenu_& Comparateur() const { return FComparateur; }

private:
  // Each rank must be the position itself: a new article that happens to sort right still needs its rank.
  bool EnOrdre() {
    for (qsizetype i = 1; i < FNumeros.size(); ++i) {
      const Cardinal a = FNumeros.at(i - 1), b = FNumeros.at(i);
      const void* ca = FXi->ContenuNumero(a);
      const void* cb = FXi->ContenuNumero(b);
      const Integer c = Comparer(ca, cb);
      // Equal articles must stand by ascending number, which leaves a single accepted order: with
      // c == 0, 4 before 7 passes, while 7 before 4 asks for a new sort.
      if (FChamp->GetCardinal(cb) != Cardinal(i + 1) || c > 0 || (c == 0 && a > b))
        return false;
    }
    return FChamp->GetCardinal(FXi->ContenuNumero(FNumeros.first())) == 1;
  }

  // Plain pointers, not released here: the Xi and the field description must outlive this object.
  TCustomXi* FXi;
  const TInfoChamp* FChamp;
  TComparateurContenu_ FComparateur;
  QList<Cardinal> FNumeros;
};

// Orders articles as a tree laid out flat: an ancestor precedes its descendants, and separate
// branches follow the order of the first ancestors in which they differ. With 3 under root 1 and 4
// under root 2, comparing 3 and 4 comes down to comparing 1 and 2.
class TChampTriAvecParente final : public TChampTri {
  NORVIK_CLASSE(TChampTriAvecParente, TChampTri);
  TChampTriAvecParente(TCustomXi* AXi, const TInfoChamp* AChamp, const TInfoChamp* AChampParent,
                       TComparateurContenu_ AComparateur)
      : TChampTri(AXi, AChamp, std::move(AComparateur)), FParent(ChampCardinal(AChampParent)) {}

protected:
  Integer Comparer(const void* A, const void* B) override {
    const Cardinal a = TCustomXi::NumeroDeContenu(A), b = TCustomXi::NumeroDeContenu(B);
    if (FParent->GetCardinal(A) == FParent->GetCardinal(B))
      return Comparateur()(A, B, 0);
    const QList<Cardinal> chaineA = Ancetres(a), chaineB = Ancetres(b);
    // A descendant sorts after its ancestor. Past these two tests neither number is in the other's
    // chain, so the walk below ends on two different numbers.
    if (chaineA.contains(b))
      return 1;
    if (chaineB.contains(a))
      return -1;
    // From the roots down, the first two different ancestors decide.
    qsizetype i = chaineA.size() - 1, j = chaineB.size() - 1;
    // Chains start at the article, hence the walk from their end. For {5,3,1} and {4,1} the shared
    // 1 is skipped, then 3 is compared with 4.
    while (i > 0 && j > 0 && chaineA.at(i) == chaineB.at(j)) {
      --i;
      --j;
    }
    const Cardinal x = chaineA.at(i), y = chaineB.at(j);
    const void* cx = Xi()->ContenuNumero(x);
    const void* cy = Xi()->ContenuNumero(y);
    const Integer c = cx && cy ? Comparateur()(cx, cy, 0) : 0;
    return c != 0 ? c : (x < y ? -1 : (x > y ? 1 : 0));
  }

private:
  // The number, then its parents up to a root, a missing article or a self-parent.
  QList<Cardinal> Ancetres(Cardinal ANumero) const {
    QList<Cardinal> chaine{ANumero};
    for (const void* contenu = Xi()->ContenuNumero(ANumero); contenu;) {
      const Cardinal parent = FParent->GetCardinal(contenu);
      if (parent == 0 || parent == chaine.last() || chaine.contains(parent))
        break;
      // Added before its content is looked up, so a parent without an article still joins the
      // chain and is then compared by number alone.
      chaine.append(parent);
      contenu = Xi()->ContenuNumero(parent);
    }
    return chaine;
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
    TTampon tampon(FXi);
    QSet<Cardinal> faits;
    for (const Cardinal numero : FXi->GetNumerosArticles())
      Calculer(numero, tampon, faits);
  }

protected:
  virtual void Calculer(Cardinal ANumero, TTampon& ATampon, QSet<Cardinal>& AFaits) {
    if (AFaits.contains(ANumero))
      return;
    // Marked before the lookup, so that a parent number without an article is not tried again.
    AFaits.insert(ANumero);
    const void* contenu = FXi->ContenuNumero(ANumero);
    if (!contenu)
      return;
    const bool valeur = FCalcul(ANumero, contenu);
    // Without this test every update would modify every article, even when no value changes.
    if (valeur == FChamp->GetBoolean(contenu))
      return;
    void* copie = ATampon.Copie(contenu);
    FChamp->SetBoolean(copie, valeur);
    FXi->ModifierArticle(ANumero, copie);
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
  void Calculer(Cardinal ANumero, TTampon& ATampon, QSet<Cardinal>& AFaits) override {
    if (AFaits.contains(ANumero))
      return;
    // The parents first, iteratively: a chain of parents may be long.
    QList<Cardinal> chaine{ANumero};
    // Climbs to a root, a parent already done, a missing article or a loop. With 7 under 3 under 1
    // the list is {7,3,1}; read from its end it computes 1, 3, then 7, so the callback for 7 can
    // rely on fresh values in its parents.
    for (const void* contenu = Xi()->ContenuNumero(ANumero); contenu;) {
      const Cardinal parent = FParent->GetCardinal(contenu);
      if (parent == 0 || AFaits.contains(parent) || chaine.contains(parent))
        break;
      chaine.append(parent);
      contenu = Xi()->ContenuNumero(parent);
    }
    // Each call fetches the content again by number, so no pointer from the climb is used after a
    // parent has been modified.
    for (qsizetype i = chaine.size() - 1; i >= 0; --i)
      TCalculChampBool::Calculer(chaine.at(i), ATampon, AFaits);
  }

private:
  const TInfoChamp* FParent;
};

}  // namespace

// Does not return null: an unknown name raises an exception. The factories below still check the
// field's type.
const TInfoChamp* ChampNomme(const TCustomXi* AXi, const String& ANomChamp) {
  const TInfoChamp* champ = TInfosChamps::GetInfoChamp(AXi->GetInfosChamps(), ANomChamp);
  if (!champ)
    throw EExceptionErreurCreationIndex(RS_ChampCalculeInexistant, {ANomChamp});
  return champ;
}

IRef<IChampTri> CreerChampTri(TCustomXi* AXi, const TInfoChamp* AChamp, TComparateurContenu_ AComparateur) {
  return IRef<IChampTri>(Creer<TChampTri>(AXi, AChamp, std::move(AComparateur)));
}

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
