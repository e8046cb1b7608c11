# Runs quorel-bench tiny and checks that its JSON line parses and its counts
# are sane. Never looks at timing.
if(MODE STREQUAL "load")
  set(args --load --n 3)
else()
  set(args --n 2 --t 10 --workers 1)
endif()
execute_process(COMMAND ${BENCH} ${args}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quorel-bench ${args} failed (${rc}): ${err}")
endif()
string(STRIP "${out}" out)
string(JSON n ERROR_VARIABLE jsonError GET "${out}" n)
if(jsonError)
  message(FATAL_ERROR "not a JSON line: ${out} (${jsonError})")
endif()
if(MODE STREQUAL "load")
  # The bench itself fails when the reopened scene's counts differ from the
  # built one's; here they are checked against the grid's shape.
  string(JSON links GET "${out}" links)
  string(JSON areas GET "${out}" connector_areas)
  string(JSON points GET "${out}" decision_points)
  string(JSON lamps GET "${out}" lamps)
  string(JSON controllers GET "${out}" signal_controllers)
  # 3 x 3 junctions: 12 roads, two links each, every one ending at a junction
  # with a decision point before it; one area per junction; the five junctions
  # where three or four roads meet are signalised, a lamp on each lane arriving there.
  if(NOT n EQUAL 3 OR NOT links EQUAL 24 OR NOT areas EQUAL 9 OR NOT points EQUAL 24
     OR NOT controllers EQUAL 5 OR NOT lamps EQUAL 32)
    message(FATAL_ERROR "wrong counts: ${out}")
  endif()
else()
  string(JSON steps GET "${out}" steps)
  string(JSON created GET "${out}" vehicles_created)
  string(JSON updates GET "${out}" vehicle_updates)
  string(JSON peak GET "${out}" peak_running)
  string(JSON serialType TYPE "${out}" serial_share)
  string(JSON serial GET "${out}" serial_share)
  # 10 s at 0.1 s steps.
  if(NOT n EQUAL 2 OR steps LESS 99 OR steps GREATER 101)
    message(FATAL_ERROR "wrong size or steps: ${out}")
  endif()
  if(created LESS_EQUAL 0 OR peak LESS_EQUAL 0 OR peak GREATER created OR updates LESS peak)
    message(FATAL_ERROR "implausible vehicle counts: ${out}")
  endif()
  # The manager's serial time is measured, so it is a share above 0 and at most 1.
  if(NOT serialType STREQUAL "NUMBER" OR serial LESS_EQUAL 0 OR serial GREATER 1)
    message(FATAL_ERROR "serial_share is not a share of the wall time: ${out}")
  endif()
  # Memory: the baselines are read, and the per-vehicle figures are numbers
  # (the RSS one is null only where the kernel refuses to reset the peak; the
  # heap ones are null only under a sanitizer, whose allocator reports no heap).
  string(JSON networkRss GET "${out}" network_rss_bytes)
  string(JSON networkHeapType TYPE "${out}" network_heap_bytes)
  string(JSON perVehicleType TYPE "${out}" bytes_per_running_vehicle)
  string(JSON heapPerVehicleType TYPE "${out}" heap_bytes_per_running_vehicle)
  if(networkHeapType STREQUAL "NUMBER")
    string(JSON networkHeap GET "${out}" network_heap_bytes)
  elseif(QUOREL_SANITIZED AND networkHeapType STREQUAL "NULL")
    set(networkHeap 1)
    set(heapPerVehicleType NUMBER)
  else()
    set(networkHeap 0)
  endif()
  if(networkRss LESS_EQUAL 0 OR networkHeap LESS_EQUAL 0)
    message(FATAL_ERROR "memory before the run not read: ${out}")
  endif()
  if(NOT heapPerVehicleType STREQUAL "NUMBER"
     OR NOT (perVehicleType STREQUAL "NUMBER" OR perVehicleType STREQUAL "NULL"))
    message(FATAL_ERROR "memory per running vehicle missing: ${out}")
  endif()
endif()
