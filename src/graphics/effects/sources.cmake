# The sources of the pixel effects, relative to src/graphics.
set(kv_effect_sources)
