#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nif/nif_type.h"

namespace nif {

const c_nifType& ObjectNetType();
const c_nifType& GeometryType();
const c_nifType& TextureType();

// Compiled form of the block layouts: one flat list of operations per class or struct,
// read by the generic interpreter in nif_block_reader.

enum class e_prim : std::uint8_t { U8, U16, U32, F32, Bool, Ref, Ptr, Str, SizedStr };

// Values of a block that the reader keeps.
enum class e_capture : std::uint8_t { None, Children, Properties, TextureCount, HasBase, BaseSource, UseExternal, FileName };

// What a condition compares: a local variable, the file's version, user version or BS version.
enum class e_subject : std::uint8_t { Var, Version, UserVersion, BsVersion };
enum class e_compare : std::uint8_t { NonZero, Eq, Ne, Lt, Le, Gt, Ge };

struct c_clause {
    e_subject subject = e_subject::Var;
    std::uint16_t var = 0;
    std::uint64_t mask = 0;  // 0: the value itself
    e_compare compare = e_compare::NonZero;
    std::uint64_t value = 0;
};

// One factor of an element count: a literal, or a variable (optionally masked).
struct c_factor {
    bool isVar = false;
    std::uint16_t var = 0;
    std::uint64_t mask = 0;
    std::uint64_t literal = 1;
};

enum class e_opKind : std::uint8_t { Read, Skip, Struct, Cond };

struct c_op {
    e_opKind kind = e_opKind::Read;
    e_prim prim = e_prim::U8;
    e_capture capture = e_capture::None;
    bool storesVar = false;    // Read: the value (or the sum of an array) goes to var
    std::uint16_t var = 0;
    std::uint32_t elementSize = 0;  // Skip: bytes per element
    std::uint32_t structIndex = 0;  // Struct
    std::vector<c_factor> count;    // empty: one element
    std::vector<c_clause> clauses;  // Cond: all must hold
    std::uint32_t bodyLength = 0;   // Cond: operations that follow and belong to it
};

struct c_program {
    std::vector<c_op> ops;
    std::uint32_t minSize = 0;   // bytes read whatever the conditions
    bool uniform = false;        // every element of an array of it has the same size
};

struct c_blockLayout {
    const c_nifType* type = nullptr;
    const c_blockLayout* parent = nullptr;
    int program = -1;           // this class's own fields; -1: not described (sized files only)
};

// Every block type and struct the reader knows, compiled once on first use.
class c_layoutRegistry {
public:
    static const c_layoutRegistry& Get();

    const c_blockLayout* Find(std::string_view typeName) const;
    const c_program& Program(std::uint32_t index) const { return m_programs[index]; }
    std::size_t VariableCount() const { return m_variableCount; }

private:
    c_layoutRegistry();
    struct c_entry {
        std::string name;
        c_blockLayout layout;
    };
    std::vector<c_program> m_programs;
    std::vector<std::unique_ptr<c_entry>> m_blocks;
    std::vector<std::unique_ptr<std::string>> m_typeNames;
    std::vector<std::unique_ptr<c_nifType>> m_types;
    std::size_t m_variableCount = 0;

    friend class c_layoutCompiler;
};

// The written form of the layouts (nif_layout_table.cpp).
struct c_layoutText {
    const char* name;
    const char* parent;  // nullptr: a struct, not a block type
    const char* fields;  // nullptr: fields not described (readable only from files with block sizes)
};
const std::vector<c_layoutText>& LayoutTexts();

}  // namespace nif
