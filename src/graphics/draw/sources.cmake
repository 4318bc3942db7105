# The sources of the layer drawing command, relative to src/graphics.
set(kv_draw_sources
  draw/clip_paste.cpp
  draw/draw_operation_table.cpp
  draw/draw_results.cpp
  draw/layer_canvas.cpp
  draw/layer_copy_swap.cpp
  draw/layer_draw_command.cpp
  draw/layer_filters.cpp
  draw/layer_paste.cpp
  draw/layer_text_draw.cpp
)
