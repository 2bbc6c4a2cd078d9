namespace topple_app_placeholder {}
