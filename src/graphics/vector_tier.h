#pragma once
// The vector tier in its two widths. The SSE2 form is the baseline of x86-64; the AVX2 form is
// installed where the processor has AVX2 and gives the same bytes.

#include "graphics/primitive_table.h"

const PrimitiveTable& Sse2Primitives();
// The AVX2 routines; call only on a processor that has AVX2 (the table is built on first use
// by code compiled for it).
const PrimitiveTable& Avx2Primitives();

#include "graphics/blend_routines.h"

const VectorBlendRows& Sse2BlendRows();
// Call only on a processor that has AVX2.
const VectorBlendRows& Avx2BlendRows();
// The vector tier's primitives and blend forms for this processor (AVX2 where present).
const VectorBlendRows& VectorBlendRowsForCpu();
