// Word graphs for tests of the context stage: a text such as
// "h o|0:30 u|v s e" becomes a line whose character graph has a vertex per
// cut and an arc per piece, with readings, output records and the paths
// through it.
//
// The text is read token by token (blanks between tokens):
// - a piece: its alternatives separated by '|', best first; each a grapheme
//   name with an optional '~' (a twin or substitute reading) and ':q' (its
//   quality; default 55 for the first, then 5 less than the one before);
//   then optionally '*f' (the arc factor, default that of an empty image)
//   and '!' (a piece not cut from the line: no cut mark);
// - '=' before a piece: the piece spans the last two positions, parallel to
//   the two pieces before it;
// - '/k': the cut at the current vertex has kind k (default 10, a kind that
//   costs nothing);
// - '\' takes the next character as part of a name ("\|\|" is "||").
#pragma once

#include "Scriptor/Context/ArcAlternative.h"

#include "support/CharacterGraphFixtures.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Support {

// A piece of a word graph: its cut kinds and arc factor are set by the text.
class CWordGraphArc : public CTestRecognizer {
public:
  CWordGraphArc(const CLine& line, CTestSplitter& from, CTestSplitter& to)
      : CTestRecognizer(CImageWithMetrics(), line, from, to) {}
  CWordGraphArc(const CWordGraphArc&) = default;
  CGLDArc* Clone() const override { return new CWordGraphArc(*this); }
  Corv::u32 GetStartPosition() const override { return static_cast<Corv::u32>(startKind) & 31u; }
  Corv::u32 GetEndPosition() const override { return static_cast<Corv::u32>(endKind) & 31u; }
  void SetFactor(Corv::i32 factor) { SetRelativeWidthFactor(factor); }
  CImageRecognizerOutput& Record() { return MutableOutput(); }

  Corv::i32 startKind = 10;
  Corv::i32 endKind = 10;
};

class CWordGraph {
public:
  explicit CWordGraph(std::string_view text) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < text.size();) {
      while (i < text.size() && text[i] == ' ') ++i;
      std::string token;
      while (i < text.size() && text[i] != ' ') {
        if (text[i] == '\\' && i + 1 < text.size()) token += text[i++];
        token += text[i++];
      }
      if (!token.empty()) tokens.push_back(token);
    }
    int pieces = 0;
    for (const std::string& t : tokens)
      if (t[0] != '/' && t[0] != '=') ++pieces;
    std::vector<int> strokes;
    for (int i = 0; i < pieces; ++i) strokes.push_back(20 + 40 * i);
    line_ = GraphStrokeLine(strokes, 40 * pieces + 30);
    fragment_ = std::make_unique<CTestFragment>(*line_);
    for (int i = 0; i <= pieces; ++i) {
      auto* v = new CTestSplitter(*fragment_, i);
      graph_.InsertBefore(v, nullptr);
      v->SetOrdinal(i);
      v->SetReached();
      vertices_.push_back(v);
    }
    kinds_.assign(static_cast<std::size_t>(pieces) + 1, 10);
    int at = 0;
    for (const std::string& t : tokens) {
      if (t[0] == '/') {
        kinds_[static_cast<std::size_t>(at)] = std::stoi(t.substr(1));
      } else if (t[0] == '=') {
        AddArc(at - 2, at, t.substr(1));
      } else {
        AddArc(at, at + 1, t);
        ++at;
      }
    }
    vertices_.back()->MakeFinal();
    for (CWordGraphArc* arc : arcs_) {
      arc->startKind = kinds_[static_cast<std::size_t>(arc->Start()->GetOrdinal())];
      arc->endKind = kinds_[static_cast<std::size_t>(arc->End()->GetOrdinal())];
      const bool cut = (arc->Record().Flags0 & 0x01) != 0;
      arc->FillResult();
      if (cut) arc->Record().Flags0 |= 0x01;
    }
  }

  CTestSplitter& Vertex(int i) { return *vertices_[static_cast<std::size_t>(i)]; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  // The arcs in the order of the text.
  CWordGraphArc& Arc(int i) { return *arcs_[static_cast<std::size_t>(i)]; }
  int ArcCount() const { return static_cast<int>(arcs_.size()); }
  const CLine& Line() const { return *line_; }
  CGLD& Graph() { return graph_; }

  // The best alternative of every piece along the vertices, one-position
  // pieces first.
  std::vector<CArcAlternative> BestPath() const {
    std::vector<CArcAlternative> path;
    for (CWordGraphArc* arc : arcs_)
      if (arc->End()->GetOrdinal() == arc->Start()->GetOrdinal() + 1) path.emplace_back(arc, 0);
    return path;
  }
  // The path that reads the names (blank-separated, '\' escapes): from the
  // first vertex, each name is read by the first piece leaving the current
  // vertex that offers it. An unreadable name ends the path early.
  std::vector<CArcAlternative> Path(std::string_view names) const {
    std::vector<CArcAlternative> path;
    int at = 0;
    for (const std::string& name : Names(names)) {
      bool found = false;
      for (CWordGraphArc* arc : arcs_) {
        if (arc->Start()->GetOrdinal() != at) continue;
        const CRecResult& r = arc->Result();
        for (int k = 0; k < r.GetCount() && !found; ++k)
          if (r[k].Code == GraphemeCodeByName(name.c_str())) {
            path.emplace_back(arc, k);
            at = arc->End()->GetOrdinal();
            found = true;
          }
        if (found) break;
      }
      if (!found) break;
    }
    return path;
  }

private:
  static std::vector<std::string> Names(std::string_view text) {
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) {
        name += text[++i];
      } else if (text[i] == ' ') {
        if (!name.empty()) names.push_back(name);
        name.clear();
      } else {
        name += text[i];
      }
    }
    if (!name.empty()) names.push_back(name);
    return names;
  }

  void AddArc(int from, int to, const std::string& token) {
    auto* arc = new CWordGraphArc(*line_, Vertex(from), Vertex(to));
    CRecResult& r = arc->reading;
    r.Count = 0;
    bool cut = true;
    Corv::i32 factor = 0;
    std::string name;
    int quality = -1;
    bool twin = false;
    Corv::i16 previous = 60;
    auto flush = [&] {
      const Corv::i16 q = static_cast<Corv::i16>(quality >= 0 ? quality : previous - 5);
      CRecVariant v(GraphemeCodeByName(name.c_str()), q);
      if (twin) v.SetBarMark(1);
      r.Variants[r.Count++] = v;
      previous = q;
      name.clear();
      quality = -1;
      twin = false;
    };
    for (std::size_t i = 0; i < token.size(); ++i) {
      const char c = token[i];
      auto number = [&] {
        std::size_t end = i + 1;
        while (end < token.size() && token[end] >= '0' && token[end] <= '9') ++end;
        const int value = std::stoi(token.substr(i + 1, end - i - 1));
        i = end - 1;
        return value;
      };
      if (c == '\\' && i + 1 < token.size()) name += token[++i];
      else if (c == '|') flush();
      else if (c == '~') twin = true;
      else if (c == ':') quality = number();
      else if (c == '*') factor = number();
      else if (c == '!') cut = false;
      else name += c;
    }
    flush();
    Vertex(from).LinkArc(arc, &Vertex(to));
    arc->Recognize(false);
    if (factor > 0) arc->SetFactor(factor);
    if (cut) arc->Record().Flags0 |= 0x01;
    arcs_.push_back(arc);
  }

  Corv::CPtr<CLine> line_;
  std::unique_ptr<CTestFragment> fragment_;
  CGLD graph_;
  std::vector<CTestSplitter*> vertices_;
  std::vector<CWordGraphArc*> arcs_;
  std::vector<int> kinds_;
};

} // namespace Support
