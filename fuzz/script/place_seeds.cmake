# Copies the compiled files of the seed game into the seed folder of the fuzz target that
# reads each of them (the compiled script into the two that run it).
#   cmake -DGAME=<folder with ksbin/> -DSEEDS=<seed root> -P place_seeds.cmake
set(targets
  ksc.kbn fuzz_command_table
  kst.kbn fuzz_script_set
  kst_list.kbn fuzz_script_list
  kst00000.kbn fuzz_script_file
  kst00000.kbn fuzz_planned_script
  ksl.kbn fuzz_label_file
  ksv.kbn fuzz_variable_file
  kscfg.kbn fuzz_compiled_config
  kse.kbn fuzz_error_table)
while(targets)
  list(POP_FRONT targets file target)
  file(MAKE_DIRECTORY ${SEEDS}/${target})
  file(COPY_FILE ${GAME}/ksbin/${file} ${SEEDS}/${target}/${file})
endwhile()
