#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>
#include <string>

#include "nif/nif_layout.h"
#include "nif/nif_objects.h"

namespace nif {

namespace {

struct c_primInfo {
    const char* name;
    e_prim prim;
    std::uint32_t size;  // 0: variable
};

constexpr c_primInfo kPrims[] = {
    {"u8", e_prim::U8, 1},     {"u16", e_prim::U16, 2},  {"u32", e_prim::U32, 4},       {"i32", e_prim::U32, 4},
    {"f32", e_prim::F32, 4},   {"bool", e_prim::Bool, 1}, {"ref", e_prim::Ref, 4},       {"ptr", e_prim::Ptr, 4},
    {"str", e_prim::Str, 0},   {"sstr", e_prim::SizedStr, 0},
};

const std::map<std::string, e_capture, std::less<>> kCaptures = {
    {"children", e_capture::Children},       {"props", e_capture::Properties},
    {"texcount", e_capture::TextureCount},   {"hasbase", e_capture::HasBase},
    {"basesource", e_capture::BaseSource},   {"useexternal", e_capture::UseExternal},
    {"filename", e_capture::FileName},
};

// The kept classes have constant descriptors; the registry links the rest to them.
const c_nifType* CoreType(std::string_view name)
{
    static const std::map<std::string, const c_nifType*, std::less<>> core = {
        {"NiObject", &NiObject::TYPE},
        {"NiObjectNET", &ObjectNetType()},
        {"NiAVObject", &NiAVObject::TYPE},
        {"NiNode", &NiNode::TYPE},
        {"NiGeometry", &GeometryType()},
        {"NiTriBasedGeom", &NiTriBasedGeom::TYPE},
        {"NiTriShape", &NiTriShape::TYPE},
        {"NiTriStrips", &NiTriStrips::TYPE},
        {"NiProperty", &NiProperty::TYPE},
        {"NiTexturingProperty", &NiTexturingProperty::TYPE},
        {"NiTexture", &TextureType()},
        {"NiSourceTexture", &NiSourceTexture::TYPE},
    };
    const auto found = core.find(name);
    return found == core.end() ? nullptr : found->second;
}

}  // namespace

// Turns the written layouts into operation lists. A mistake in the table is a programming
// error and stops the program at the first use of the reader.
class c_layoutCompiler {
public:
    explicit c_layoutCompiler(c_layoutRegistry& registry) : m_registry(registry) {}

    void Run()
    {
        const std::vector<c_layoutText>& texts = LayoutTexts();
        // Structs first: block layouts refer to them by name.
        for (const c_layoutText& text : texts) {
            if (text.parent == nullptr) {
                m_structIndex[text.name] = CompileProgram(text.name, text.fields);
            }
        }
        for (const c_layoutText& text : texts) {
            if (text.parent != nullptr) {
                AddBlock(text);
            }
        }
        m_registry.m_variableCount = m_variables.size();
    }

private:
    c_layoutRegistry& m_registry;
    std::map<std::string, std::uint32_t, std::less<>> m_structIndex;
    std::map<std::string, std::uint16_t, std::less<>> m_variables;
    std::map<std::string, c_blockLayout*, std::less<>> m_blocks;
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_context;

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::logic_error("NIF layout " + m_context + ": " + what + " at " + std::to_string(m_pos));
    }

    void AddBlock(const c_layoutText& text)
    {
        auto entry = std::make_unique<c_layoutRegistry::c_entry>();
        entry->name = text.name;
        const c_blockLayout* parent = nullptr;
        if (*text.parent != '\0') {
            const auto found = m_blocks.find(std::string_view(text.parent));
            if (found == m_blocks.end()) {
                m_context = text.name;
                Fail("unknown parent");
            }
            parent = found->second;
        }
        entry->layout.parent = parent;
        const c_nifType* type = CoreType(text.name);
        if (type == nullptr) {
            m_registry.m_typeNames.push_back(std::make_unique<std::string>(text.name));
            m_registry.m_types.push_back(std::make_unique<c_nifType>(m_registry.m_typeNames.back()->c_str(), parent->type));
            type = m_registry.m_types.back().get();
        } else if (type->GetBaseType() != (parent == nullptr ? nullptr : parent->type)) {
            m_context = text.name;
            Fail("parent differs from the kept class");
        }
        entry->layout.type = type;
        if (text.fields != nullptr) {
            entry->layout.program = static_cast<int>(CompileProgram(text.name, text.fields));
        }
        m_blocks[text.name] = &entry->layout;
        m_registry.m_blocks.push_back(std::move(entry));
    }

    std::uint32_t CompileProgram(const char* name, const char* fields)
    {
        m_context = name;
        m_text = fields;
        m_pos = 0;
        c_program program;
        ParseItems(program.ops, false);
        program.minSize = MinSize(program.ops, 0, program.ops.size());
        program.uniform = IsUniform(program.ops);
        m_registry.m_programs.push_back(std::move(program));
        return static_cast<std::uint32_t>(m_registry.m_programs.size() - 1);
    }

    void SkipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ') {
            ++m_pos;
        }
    }

    std::string_view Word()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) != 0 || m_text[m_pos] == '_')) {
            ++m_pos;
        }
        if (start == m_pos) {
            Fail("name expected");
        }
        return m_text.substr(start, m_pos - start);
    }

    // A number, or a version written a.b.c.d.
    std::uint64_t Number()
    {
        std::uint64_t parts[4] = {0, 0, 0, 0};
        int count = 0;
        while (true) {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(m_text.data() + m_pos, m_text.data() + m_text.size(), value);
            if (error != std::errc()) {
                Fail("number expected");
            }
            m_pos = static_cast<std::size_t>(end - m_text.data());
            parts[count++] = value;
            if (count == 4 || m_pos >= m_text.size() || m_text[m_pos] != '.') {
                break;
            }
            ++m_pos;
        }
        if (count == 1) {
            return parts[0];
        }
        if (count != 4) {
            Fail("version needs four parts");
        }
        return (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    }

    std::uint16_t Variable(std::string_view name)
    {
        if (name == "v" || name == "uv" || name == "bs") {
            Fail("reserved name used as variable");
        }
        const auto found = m_variables.find(name);
        if (found != m_variables.end()) {
            return found->second;
        }
        const auto index = static_cast<std::uint16_t>(m_variables.size());
        m_variables.emplace(std::string(name), index);
        return index;
    }

    bool IsDigit() const { return m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])) != 0; }
    bool At(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }

    std::uint64_t OptionalMask()
    {
        if (At('&')) {
            ++m_pos;
            return Number();
        }
        return 0;
    }

    void ParseItems(std::vector<c_op>& ops, bool inGroup)
    {
        while (true) {
            SkipSpace();
            if (m_pos >= m_text.size()) {
                if (inGroup) {
                    Fail("')' missing");
                }
                return;
            }
            if (At(')')) {
                if (!inGroup) {
                    Fail("unexpected ')'");
                }
                ++m_pos;
                return;
            }
            if (At('?')) {
                ++m_pos;
                ParseCondition(ops);
            } else {
                ParseItem(ops);
            }
        }
    }

    void ParseCondition(std::vector<c_op>& ops)
    {
        c_op cond;
        cond.kind = e_opKind::Cond;
        while (true) {
            c_clause clause;
            const std::string_view subject = Word();
            if (subject == "v") {
                clause.subject = e_subject::Version;
            } else if (subject == "uv") {
                clause.subject = e_subject::UserVersion;
            } else if (subject == "bs") {
                clause.subject = e_subject::BsVersion;
            } else {
                clause.var = Variable(subject);
            }
            clause.mask = OptionalMask();
            static const std::pair<const char*, e_compare> compares[] = {
                {"==", e_compare::Eq}, {"!=", e_compare::Ne}, {"<=", e_compare::Le},
                {">=", e_compare::Ge}, {"<", e_compare::Lt},  {">", e_compare::Gt},
            };
            for (const auto& [text, compare] : compares) {
                if (m_text.substr(m_pos).starts_with(text)) {
                    m_pos += std::string_view(text).size();
                    clause.compare = compare;
                    clause.value = Number();
                    break;
                }
            }
            cond.clauses.push_back(clause);
            if (At(',')) {
                ++m_pos;
                continue;
            }
            if (!At('(')) {
                Fail("'(' expected");
            }
            ++m_pos;
            break;
        }
        const std::size_t condIndex = ops.size();
        ops.push_back(std::move(cond));
        ParseItems(ops, true);
        ops[condIndex].bodyLength = static_cast<std::uint32_t>(ops.size() - condIndex - 1);
    }

    void ParseItem(std::vector<c_op>& ops)
    {
        const std::string_view typeName = Word();
        c_op op;
        const c_primInfo* prim = nullptr;
        for (const c_primInfo& info : kPrims) {
            if (typeName == info.name) {
                prim = &info;
            }
        }
        if (prim != nullptr) {
            op.kind = e_opKind::Read;
            op.prim = prim->prim;
            op.elementSize = prim->size;
        } else {
            const auto found = m_structIndex.find(typeName);
            if (found == m_structIndex.end()) {
                Fail("unknown type " + std::string(typeName));
            }
            op.kind = e_opKind::Struct;
            op.structIndex = found->second;
        }
        while (At('*')) {
            ++m_pos;
            c_factor factor;
            if (IsDigit()) {
                factor.literal = Number();
            } else {
                factor.isVar = true;
                factor.var = Variable(Word());
                factor.mask = OptionalMask();
            }
            op.count.push_back(factor);
        }
        if (At(':')) {
            ++m_pos;
            op.storesVar = true;
            op.var = Variable(Word());
        }
        if (At('@')) {
            ++m_pos;
            const auto found = kCaptures.find(Word());
            if (found == kCaptures.end()) {
                Fail("unknown capture");
            }
            op.capture = found->second;
        }
        Simplify(op);
        ops.push_back(std::move(op));
    }

    // Fixed-size data that nothing looks at becomes one bounds-checked skip.
    void Simplify(c_op& op) const
    {
        if (op.storesVar || op.capture != e_capture::None) {
            return;
        }
        std::uint32_t size = 0;
        if (op.kind == e_opKind::Read) {
            if (op.prim == e_prim::Ref || op.prim == e_prim::Ptr || op.elementSize == 0) {
                return;
            }
            size = op.elementSize;
        } else {
            const c_program& program = m_registry.m_programs[op.structIndex];
            if (!IsFixed(program.ops)) {
                return;
            }
            size = program.minSize;
        }
        op.kind = e_opKind::Skip;
        op.elementSize = size;
    }

    // Only plain skips: the size never depends on the data.
    static bool IsFixed(const std::vector<c_op>& ops)
    {
        for (const c_op& op : ops) {
            if (op.kind != e_opKind::Skip) {
                return false;
            }
            for (const c_factor& factor : op.count) {
                if (factor.isVar) {
                    return false;
                }
            }
        }
        return true;
    }

    // Elements of an array of this struct all have the size of the first one: nothing inside
    // sets a variable, reads a link or a string, or depends on a count read inside.
    bool IsUniform(const std::vector<c_op>& ops) const
    {
        for (const c_op& op : ops) {
            if (op.storesVar || op.capture != e_capture::None) {
                return false;
            }
            if (op.kind == e_opKind::Read) {
                return false;
            }
            if (op.kind == e_opKind::Struct && !m_registry.m_programs[op.structIndex].uniform) {
                return false;
            }
        }
        return true;
    }

    std::uint32_t MinSize(const std::vector<c_op>& ops, std::size_t begin, std::size_t end) const
    {
        std::uint64_t size = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const c_op& op = ops[i];
            if (op.kind == e_opKind::Cond) {
                i += op.bodyLength;
                continue;
            }
            std::uint64_t count = 1;
            for (const c_factor& factor : op.count) {
                count = factor.isVar ? 0 : count * factor.literal;
            }
            std::uint64_t element = op.elementSize;
            if (op.kind == e_opKind::Struct) {
                element = m_registry.m_programs[op.structIndex].minSize;
            } else if (op.kind == e_opKind::Read && op.elementSize == 0) {
                element = 4;  // a string's length or index
            }
            size += count * element;
        }
        return static_cast<std::uint32_t>(size);
    }
};

c_layoutRegistry::c_layoutRegistry()
{
    c_layoutCompiler(*this).Run();
}

const c_layoutRegistry& c_layoutRegistry::Get()
{
    static const c_layoutRegistry registry;
    return registry;
}

const c_blockLayout* c_layoutRegistry::Find(std::string_view typeName) const
{
    // Few enough types that a sorted index is not worth its upkeep; the reader caches per file.
    for (const auto& entry : m_blocks) {
        if (entry->name == typeName) {
            return &entry->layout;
        }
    }
    return nullptr;
}

}  // namespace nif
